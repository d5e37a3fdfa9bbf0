#include "app/components/startwizard/setup_objects.h"

#include "module/api/startwizard/components.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/user.h"

namespace app {
namespace {

// The lines of a register's window: its symbol, name and description.
constexpr UINT kSymbol = kFirstRowControl;
constexpr UINT kNazwa = kFirstRowControl + 1;

class RegisterObjectTest : public test::HostTest {
 protected:
  com::Ptr<SetupObject> Register() {
    const SetupObjectClass& description =
        *std::ranges::find(SetupObjectClasses(), CLSID_KreatorRejestry,
                           [](const SetupObjectClass& setup) { return setup.object.clsid; });
    return com::Make<SetupObject>(description);
  }

  test::User user_;
};

// The first start's page of registers adds, changes and deletes a register at once, each as a whole.
TEST_F(RegisterObjectTest, ARegisterEnteredInItsWindowIsSavedAtOnceOrNotAtAll) {
  Sql(L"INSERT INTO sl_RejestrKsiegowy (rks_Id, rks_Symbol, rks_Nazwa) VALUES (1, 'BANK', 'Wyciągi')");
  const com::Ptr<SetupObject> added = Register();
  com::Check(added->New(factory(), {}));
  user_.ExpectDialog([&](test::Window& window) {
    EXPECT_EQ(window.Text(kSymbol), L"");
    window.Type(kSymbol, L"BANK");
    window.Type(kNazwa, L"Zakupy");
    window.Click(IDOK);
    // A symbol that another register has keeps the window open, and nothing is written.
    EXPECT_EQ(window.ErrorAt(kSymbol), L"Rejestr księgowy o tym symbolu już istnieje.");
    EXPECT_EQ(Rows(L"SELECT rks_Symbol, rks_Nazwa FROM sl_RejestrKsiegowy"), "BANK|Wyciągi");
    window.Type(kSymbol, L"ZAK");
    window.Click(IDOK);
  });
  ASSERT_EQ(com::Demand<IFlgItemView>(added)->Edit(nullptr, instance()), S_OK);
  EXPECT_EQ(Rows(L"SELECT rks_Symbol, rks_Nazwa FROM sl_RejestrKsiegowy ORDER BY rks_Symbol"),
            "BANK|Wyciągi; ZAK|Zakupy");

  const com::Ptr<SetupObject> changed = Register();
  com::Check(changed->Fetch(factory(), added->id()));
  user_.ExpectDialog([&](test::Window& window) {
    EXPECT_EQ(window.Text(kNazwa), L"Zakupy");
    // Its own symbol is no other register's.
    window.Type(kNazwa, L"Zakupy krajowe");
    window.Click(IDOK);
  });
  ASSERT_EQ(com::Demand<IFlgItemView>(changed)->Edit(nullptr, instance()), S_OK);
  user_.ExpectDialog([&](test::Window& window) {
    window.Type(kNazwa, L"Porzucone");
    window.Click(IDCANCEL);
  });
  EXPECT_EQ(com::Demand<IFlgItemView>(changed)->Edit(nullptr, instance()), S_FALSE);
  EXPECT_EQ(Rows(L"SELECT rks_Nazwa FROM sl_RejestrKsiegowy WHERE rks_Symbol = 'ZAK'"), "Zakupy krajowe");
}

}  // namespace
}  // namespace app
