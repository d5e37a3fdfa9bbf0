#include "module/api/rights.h"
#include "module/host/helpers/database_helpers.h"
#include "module/host/helpers/formatting.h"
#include "module/host/helpers/permissions.h"
#include "module/host/helpers/sp_command.h"
#include "module/host/helpers/wizard_component.h"
#include "tests/support/module/test_module.h"

namespace test {
namespace {

using HelpersTest = ModuleTest;

TEST(DomyslnaDataTest, CodeNamesADayOfThePresentMonth) {
  const struct {
    TextView now;
    LONG code;
    TextView expected;
  } cases[] = {
      {L"2024-02-10 13:45", 0, L"2024-02-10 13:45"}, {L"2024-02-10 13:45", 1, L"2024-02-01"},
      {L"2024-03-31 13:45", 28, L"2024-03-28"},      {L"2024-02-10 13:45", 31, L"2024-02-29"},
      {L"2024-12-10 13:45", 29, L"2024-12-31"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DomyslnaData(c.code, *base::DateTime::Parse(c.now)), *base::DateTime::Parse(c.expected));
  }
}

TEST(BlendRGBTest, MixesEachChannelAndTruncates) {
  EXPECT_EQ(BlendRGB(0xFFFFFF, 0x000000, 50), 0x7F7F7Fu);
  EXPECT_EQ(BlendRGB(0xFF640000, 0x0000C8, 25), 0x4B0032u);
}

TEST_F(HelpersTest, RefusalIsShownAndConsentIsNot) {
  LogInWithRights({kRightAddAccount});
  EXPECT_EQ(SprawdzUprawnienie(instance(), kRightAddAccount, nullptr), S_OK);
  EXPECT_EQ(SprawdzDostep(instance(), kAccessListSettings, nullptr), S_OK);
  EXPECT_TRUE(presenter_.messages.empty());

  DenyAccess(kAccessListSettings);
  EXPECT_EQ(SprawdzUprawnienie(instance(), kRightEditAccount, nullptr), E_ACCESSDENIED);
  EXPECT_EQ(SprawdzDostep(instance(), kAccessListSettings, nullptr), E_ACCESSDENIED);
  EXPECT_EQ(presenter_.messages.size(), 2u);
}

TEST_F(HelpersTest, HostSaysWhichProgramAndSessionItIs) {
  EXPECT_EQ(PodajKodProgramu(instance()), kProductKalvero);
  EXPECT_EQ(PodajKodProgramu(connection_), 0);
  EXPECT_EQ(std::to_string(PodajSpid()), Rows(L"SELECT ss_spid FROM pd_Sesja"));
}

TEST_F(HelpersTest, StoredProcedureTakesItsParametersByName) {
  Sql(L"CREATE PROCEDURE spDouble @Value int, @Twice int = NULL OUTPUT AS SET @Twice = 2 * @Value SELECT "
      L"@Value + 1");
  SpCommand command(connection_, L"spDouble");
  command.SetParam(L"@Value", 21);
  const _RecordsetPtr rows = command.UtworzRecordsetKlienta();
  EXPECT_EQ(RowsText(rows), "22");
  EXPECT_EQ(rows->GetActiveConnection(), nullptr);
  EXPECT_EQ(command.GetParam(L"@Twice"), Variant(42));
  EXPECT_RAISES(command.SetParam(L"@Missing", 1), adErrItemNotFound);
}

TEST_F(HelpersTest, CountryInTheUnion) {
  Sql(L"INSERT INTO sl_Panstwo VALUES (901, 'A', 1, 'pl'), (902, 'B', NULL, NULL)");
  const CountryInUnion poland = CzyCzlonekUE(connection_, 901);
  EXPECT_TRUE(poland.member && poland.poland);
  const CountryInUnion other = CzyCzlonekUE(connection_, 902);
  EXPECT_FALSE(other.member || other.poland);
  EXPECT_RAISES(CzyCzlonekUE(connection_, 903), E_FAIL);
}

class Wizard : public com::Implements<IFlgWizardComponent> {
  HRESULT Run(_Connection*, TextView user, LONG request, LONG*, bool* handled) override {
    return com::Store(handled, user == L"Szef" && request == 8);
  }
};

TEST_F(HelpersTest, WizardIsAskedWhenThereIsOne) {
  EXPECT_FALSE(UruchomKomponentKreatora(nullptr));
  // The host's own takes no step over for a company of its own.
  EXPECT_FALSE(UruchomKomponentKreatora(factory()));
  const com::ClassRegistration wizard(CLSID_WizardComponent, L"", [] { return com::Make<Wizard>(); });
  EXPECT_TRUE(UruchomKomponentKreatora(factory()));
}

}  // namespace
}  // namespace test
