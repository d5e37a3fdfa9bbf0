#include "module/startwizard/pages/parameter_pages.h"

#include "module/resources/start_wizard_pages.h"
#include "platform/tessaran/errors.h"
#include "tests/module/startwizard/pages/test_wizard.h"
#include "tests/support/ui/grid.h"

namespace {

using test::BlankPage;
using test::TestSheet;
using testing::ElementsAre;

class ParameterPagesTest : public test::WizardPagesTest {
 protected:
  Variant Rok(TextView column) { return model_.RokObrotowy()->GetValue(column); }
  Variant Blokada() { return model_.Parametry()->GetValue(L"kvop_BlokadaRozliczRozrWMarloku"); }

  BlankPage page4_{kDialogWizPage4};
  BlankPage karta_{kDialogWizPageKarta};
  BlankPage numeracja_{kDialogWizPageNumeracja};
  BlankPage szef_{kDialogWizPgSzef};
};

TEST_F(ParameterPagesTest, TheTaxBooksParametersGoIntoTheYearAndLeadOnByWhatTheCompanyLacks) {
  struct Case {
    bool brak_karty;
    bool komponent;
    UINT next;
  };
  for (const Case c : {Case{true, true, kDialogWizPageKarta}, Case{false, true, kDialogWizPgSzef},
                       Case{false, false, kDialogWizPageNumeracja}}) {
    model_.brak_karty = c.brak_karty;
    model_.komponent_numeracji = c.komponent;
    model_.Parametry()->PutValue(L"kvop_BlokadaRozliczRozrWMarloku", Variant(0));
    CWizPage4e page(model_);
    TestSheet sheet(user_, {&page4_, &page, &karta_, &numeracja_, &szef_});
    sheet.Next();
    test::Window w = sheet.Page();
    EXPECT_FALSE(w.IsEditable(kControlZPiKOd));
    w.Click(kControlZPiKRok);
    EXPECT_TRUE(w.IsEditable(kControlZPiKOd));
    w.Type(kControlZPiKOd, L"15");
    w.Click(kControlZPiKKwartal);
    EXPECT_FALSE(w.IsEditable(kControlZPiKOd));
    w.Click(kControlOkresKwartalny);
    w.Click(kControlBlokadaRozliczen);
    sheet.Next();
    EXPECT_EQ(sheet.Shown(), c.next);
    EXPECT_EQ(Rok(L"robr_OkresSprawozdawczy").ToLong(), 1);
    EXPECT_EQ(Rok(L"robr_NumeracjaZPiK").ToLong(), 1);
    EXPECT_EQ(Rok(L"robr_ZPiKOd").ToLong(), 15);
    EXPECT_EQ(Blokada().ToLong(), -1);
    EXPECT_EQ(page.Okres(), L"kwartalny");
    EXPECT_EQ(page.Blokada(), L"włączone");
    sheet.window().DestroyWindow();
  }
}

TEST_F(ParameterPagesTest, TheRegistersAreListedAndTheJournalsNumberingKeptWhicheverWayBackLeads) {
  Sql(L"INSERT INTO sl_RejestrKsiegowy (rks_Id, rks_Symbol, rks_Nazwa) VALUES (1, 'BANK', 'Wyciągi'), "
      L"(2, 'KASA', 'Raporty kasowe')");
  CWizPage5 page(model_);
  BlankPage page4a(kDialogWizPage4a);
  TestSheet sheet(user_, {&page4_, &page4a, &page});
  sheet.Next();
  sheet.Next();
  ASSERT_EQ(sheet.Shown(), kDialogWizPage5);
  test::Window w = sheet.Page();
  EXPECT_THAT(test::Grid(w.Control(kControlRejestry)).Column(L"Nazwa"),
              ElementsAre(L"Wyciągi", L"Raporty kasowe"));
  w.Type(kControlNumerLp, L"3");
  w.Type(kControlNumerPozycji, L"2");
  sheet.Next();
  EXPECT_EQ(model_.NumerLp(), 3);
  EXPECT_EQ(model_.NumerPozycji(), 2);
  // Without the registers' class nothing can be added, and the user is told why.
  w.Click(kControlRejestrDodaj);
  EXPECT_EQ(user_.TakeMessageTexts().size(), 1u);
  sheet.Back();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4);
}

TEST_F(ParameterPagesTest, ChangingAndDeletingWithAnEmptyRegisterListDoNothing) {
  CWizPage5 page(model_);
  TestSheet sheet(user_, {&page});
  sheet.Page().Click(kControlRejestrPopraw);
  sheet.Page().Click(kControlRejestrUsun);
  EXPECT_TRUE(user_.TakeMessageTexts().empty());
}

TEST_F(ParameterPagesTest, TheAnalyticsModeChangesOnlyWhileItMay) {
  Sql(L"UPDATE kh_ParametrG SET khp_AnalitykiObsluga = 0");
  model_.pytanie_o_analityki = kErrDatabase;
  CWizPage5a page(model_);
  TestSheet sheet(user_, {&page});
  test::Window w = sheet.Page();
  EXPECT_TRUE(w.IsChecked(kControlAnalitykiOddzielne));
  // Kept as loaded, it is not asked about.
  sheet.Next();
  EXPECT_TRUE(page.errors().empty());
  EXPECT_EQ(page.Analityki(), L"oddzielne");

  w.Click(kControlAnalitykiWspolne);
  sheet.Next();
  EXPECT_EQ(w.ErrorAt(kControlAnalitykiOddzielne), L"Nieprawidłowe określenie sposobu obsługi analityk");
  model_.pytanie_o_analityki = S_OK;
  model_.moze_zmienic_analityki = false;
  sheet.Next();
  EXPECT_EQ(w.ErrorAt(kControlAnalitykiOddzielne), L"Zmiana sposobu obsługi analityk nie jest możliwa.");
  model_.moze_zmienic_analityki = true;
  w.Click(kControlBlokadaRozliczen);
  sheet.Next();
  EXPECT_TRUE(page.errors().empty());
  EXPECT_EQ(model_.TrybAnalityk(), 1);
  EXPECT_EQ(page.Analityki(), L"wspólna");
  EXPECT_EQ(Blokada().ToLong(), 1);
  EXPECT_EQ(page.Blokada(), L"włączone");
}

}  // namespace
