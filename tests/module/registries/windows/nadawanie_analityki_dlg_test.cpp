#include <gmock/gmock.h>

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/registries/nadawanie_analityk.h"
#include "module/api/source_kinds.h"
#include "module/resources/registry_windows.h"
#include "tests/support/module/test_registries.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr wchar_t kRegistryColumn[] = L"Nazwa i definicja kartoteki";
constexpr wchar_t kVerdictColumn[] = L"Zgodność z kartoteką";

class NumberingDialogTest : public test::RegistryTest {
 protected:
  HRESULT Run(TextView account, LONG key, LONG element_id, std::function<void(test::Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return com::Create<INadawanieAnalityk>(CLSID_CoNadawanieAnalityk)
        ->NadajAnalitykeUI(instance(), account, key, element_id, nullptr);
  }

  LONG AddCustomer(TextView name, TextView number) {
    return AddElement(kSourceCustomers, name,
                      {{L"adr_IdPanstwo", kCountryPoland}, {L"kh_NrAnalitykaO", number}});
  }

  test::User user_;
};

TEST_F(NumberingDialogTest, ProposesANumberRefusesATakenOneAndMakesTheAccount) {
  AddLinkedAccount(L"201", {kSourceCustomers});
  AddCustomer(L"Alfa", L"00001");
  EXPECT_EQ(Run(L"201", kSourceCustomers, AddCustomer(L"Beta", L""),
                [](test::Window& w) {
                  EXPECT_TRUE(w.Shows(L"Nazwa: Beta"));
                  EXPECT_EQ(w.Text(kControlNadawanieNumer), L"00002");
                  EXPECT_TRUE(w.HasFocus(kControlNadawanieNumer));
                  EXPECT_THAT(test::Grid(w.wnd()).Column(kVerdictColumn), ElementsAre(L"pozycja zgodna"));
                  EXPECT_FALSE(w.IsEditable(kCmdNadawanieRaport));
                  for (const TextView wrong : {L"", L"1", L"1-2"}) {
                    w.Type(kControlNadawanieNumer, wrong);
                    w.Click(IDOK);
                    EXPECT_NE(w.ErrorAt(kControlNadawanieNumer), L"");
                  }
                  w.Type(kControlNadawanieNumer, L"15");
                  w.Click(IDOK);
                }),
            S_OK);
  EXPECT_NE(AccountId(L"201-00015"), 0);
}

TEST_F(NumberingDialogTest, SaysWhyTheElementDoesNotFitTheAccountsRegistry) {
  const LONG abroad = AddFilteredRegistry(L"Zagraniczni", kSourceCustomers,
                                          {{L"kw_Filtruj1", true}, {L"kw_Filtr1", kCountriesAbroad}});
  AddLinkedAccount(L"203", {AddOwnRegistry(L"Projekty", {L"Alfa"}), abroad});
  EXPECT_EQ(Run(L"203", kSourceCustomers, AddCustomer(L"Polak", L""),
                [&](test::Window& w) {
                  const test::Grid grid(w.wnd());
                  EXPECT_THAT(grid.Column(kRegistryColumn), ElementsAre(HasSubstr(L"kraje różne od Polski")));
                  EXPECT_EQ(grid.Cell(1, kVerdictColumn), L"niezgodność kraju");
                  w.Click(kCmdNadawanieRaport);
                  EXPECT_EQ(presenter_.messages.at(0).caption, L"Uwaga!");
                  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"ustawiono kraj")));
                  w.Click(IDCANCEL);
                }),
            kErrNumberingCancelled);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM kh__Kontrahent WHERE kh_NrAnalitykaO<>''"), "0");
}

TEST_F(NumberingDialogTest, StaysOpenWhileTheElementIsBeingEditedElsewhere) {
  const LONG projects = AddOwnRegistry(L"Projekty", {});
  const LONG element = AddElement(projects, L"Alfa");
  LockElsewhere(kObjectKartotekaElement, element);
  EXPECT_EQ(Run(L"", kSourceOwnElements, element,
                [&](test::Window& w) {
                  EXPECT_EQ(w.Text(kControlNadawanieNumer), L"01");
                  w.Click(IDOK);
                  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"Obcy")));
                  w.Click(IDCANCEL);
                }),
            kErrNumberingCancelled);
}

}  // namespace
