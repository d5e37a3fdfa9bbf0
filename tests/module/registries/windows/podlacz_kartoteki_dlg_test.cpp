#include "module/accounts/linking/link.h"
#include "module/api/accounts/pk_info.h"
#include "module/registries/windows/dialogs.h"
#include "tests/module/registries/windows/registry_window_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LinkDialogTest : public test::RegistryWindowTest {
 protected:
  static UINT Level(int number) { return kLevelControls[number - 1].edit; }

  static void Choose(test::Window& w, int level, TextView name) {
    w.Type(Level(level), name);
    w.Press({VK_TAB});
  }

  int Run(std::function<void(test::Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return RunPodlaczKartotekiDlg(year_, account_, CPKInfoImpl_Typed(factory()), registries_, settlement_,
                                  nullptr);
  }

  LONG account_ = AddAccount(L"501");
  const LONG projects_ = AddOwnRegistry(L"Projekty", {L"Alfa", L"Beta"});
  const LONG regions_ = AddOwnRegistry(L"Regiony", {L"Północ", L"Południe", L"Zachód"});
  CDaneKartotekiPowiazanej registries_;
  CDaneRozrachunkowosciImpl settlement_;
};

TEST_F(LinkDialogTest, EachLevelUpdatesThePreviewAndTheCount) {
  EXPECT_EQ(Run([](test::Window& w) {
              EXPECT_TRUE(w.HasFocus(Level(1)));
              EXPECT_EQ(w.Text(kControlPoziomyNumerKonta), L"501");
              Choose(w, 1, L"proj");
              EXPECT_EQ(w.Text(Level(1)), L"Projekty");
              EXPECT_EQ(w.Text(kControlPoziomyNumerKonta), L"501-88");
              EXPECT_EQ(w.Text(kControlPoziomyNoweKonta), L"2");
              Choose(w, 2, L"Regiony");
              EXPECT_EQ(w.Text(kControlPoziomyNumerKonta), L"501-88-88");
              EXPECT_EQ(w.Text(kControlPoziomyNoweKonta), L"8");
              w.Click(IDOK);
            }),
            IDOK);
  EXPECT_THAT(RegistryIds(&registries_), ElementsAre(projects_, regions_));
}

TEST_F(LinkDialogTest, RefusesALevelUnderAnEmptyOne) {
  Run([&](test::Window& w) {
    Choose(w, 2, L"Regiony");
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"na wcześniejszych poziomach")));
    EXPECT_EQ(w.Text(Level(2)), L"");
    w.Click(IDCANCEL);
  });
  EXPECT_THAT(RegistryIds(&registries_), IsEmpty());
}

TEST_F(LinkDialogTest, LinksExactlyWhatTheFieldsShow) {
  registries_.Ustaw(0, projects_);
  registries_.Ustaw(1, regions_);
  Run([&](test::Window& w) {
    EXPECT_EQ(w.Text(Level(2)), L"Regiony");
    Choose(w, 1, L"");
    w.Click(IDOK);
    EXPECT_THAT(w.ErrorAt(Level(1)), HasSubstr(L"wyczyść następne poziomy"));
    Choose(w, 2, L"");
    Choose(w, 1, L"Magazyny");
    w.Click(IDOK);
  });
  EXPECT_THAT(RegistryIds(&registries_), ElementsAre(kSourceWarehouses));
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(LinkDialogTest, ARefusalKeepsTheDialogAndTheChoices) {
  Run([&](test::Window& w) {
    w.Click(IDOK);
    EXPECT_THAT(w.ErrorAt(Level(1)), HasSubstr(L"Nie wybrano żadnej kartoteki"));
    Choose(w, 1, L"Nie ma takiej");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(Level(1)), L"Wybierz pozycję z listy.");

    Choose(w, 1, L"Projekty");
    w.Click(kControlPoziomyRozrachunkowe);
    w.Click(IDOK);
    EXPECT_THAT(w.ErrorAt(kControlPoziomyRozrachunkowe), HasSubstr(L"żadnej kartoteki rozrachunkowej"));
    EXPECT_FALSE(settlement_.CzyRozrachunkowe());
    Choose(w, 2, L"Odbiorcy");
    EXPECT_EQ(w.ErrorAt(kControlPoziomyRozrachunkowe), L"");
    w.Click(IDOK);
  });
  EXPECT_THAT(RegistryIds(&registries_), ElementsAre(projects_, kSourceCustomers));
  EXPECT_TRUE(settlement_.CzyRozrachunkowe());
}

TEST_F(LinkDialogTest, AResultAccountCannotHaveSettlementAccounts) {
  account_ = AddAccount(L"401", {{L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
  registries_.Ustaw(0, 9999);
  Run([](test::Window& w) {
    EXPECT_FALSE(w.IsEditable(kControlPoziomyRozrachunkowe));
    EXPECT_EQ(w.Text(Level(1)), L"(nie odczytano nazwy kartoteki powiązanej)");
    w.Press({VK_ESCAPE});
  });
}

TEST_F(LinkDialogTest, SuggestsUnblockedRegistriesAndTakesTheTextLiterally) {
  AddOwnRegistry(L"Stare projekty", {});
  AddOwnRegistry(L"Zlecenia O'Neil 100%", {});
  Block(AddOwnRegistry(L"Projekty 2019", {}));
  AddOwnRegistry(L"Archiwum projektów", {});
  Run([](test::Window& w) {
    const auto offered = [&](TextView typed) {
      w.Type(Level(1), typed);
      return w.Items(Level(1));
    };
    EXPECT_THAT(offered(L"projekt"), ElementsAre(L"Projekty", L"Archiwum projektów", L"Stare projekty"));
    EXPECT_THAT(offered(L"O'N"), ElementsAre(L"Zlecenia O'Neil 100%"));
    EXPECT_THAT(offered(L"%"), ElementsAre(L"Zlecenia O'Neil 100%"));
    EXPECT_THAT(offered(L"' OR 1=1 --"), IsEmpty());
    w.Click(IDCANCEL);
  });
  EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty());
}

TEST_F(LinkDialogTest, PicksFromTheLookUp) {
  Run([&](test::Window& w) {
    user_.ExpectDialog([](test::Window& lookup) {
      test::Grid grid(lookup.wnd());
      grid.DoubleClick(grid.RowOf(L"Nazwa", L"Regiony"), L"Nazwa");
    });
    w.Press({VK_F4});
    EXPECT_EQ(w.Text(Level(1)), L"Regiony");
    EXPECT_EQ(w.Text(kControlPoziomyNoweKonta), L"3");
    w.Press({VK_RETURN});
  });
  EXPECT_THAT(RegistryIds(&registries_), ElementsAre(regions_));
}

}  // namespace
