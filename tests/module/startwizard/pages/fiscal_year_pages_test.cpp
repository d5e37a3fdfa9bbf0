#include "module/startwizard/pages/fiscal_year_pages.h"

#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "tests/module/startwizard/pages/test_wizard.h"

namespace {

using test::BlankPage;
using test::TestSheet;
using test::Window;

class FiscalYearPagesTest : public test::WizardPagesTest {
 protected:
  TestSheet Sheet() { return TestSheet(user_, {&page4_, &page4_1_, &page4a_, &page4c_, &page4d_, &page4e_}); }
  void FillYear(Window w) {
    w.Type(kControlSymbolRoku, L"2027");
    w.Type(kControlRokOd, L"01.01.2027");
    w.Type(kControlRokDo, L"31.12.2027");
  }

  CWizPage4 page4_{model_};
  CWizPage4_1 page4_1_{model_};
  BlankPage page4a_{kDialogWizPage4a};
  BlankPage page4c_{kDialogWizPage4c};
  BlankPage page4d_{kDialogWizPage4d};
  BlankPage page4e_{kDialogWizPage4e};
};

TEST_F(FiscalYearPagesTest, TheFormAndTheWayOfTheChartLeadToTheirBranch) {
  struct Case {
    TextView forma;
    UINT radio;
    UINT next;
  };
  const Case cases[] = {
      {L"zestawienie przychodów i kosztów", 0, kDialogWizPage4e},
      {L"księgi handlowe", kControlPlanNowy, kDialogWizPage4_1},
      {L"księgi handlowe", kControlPlanKopia, kDialogWizPage4c},
      {L"księgi handlowe", kControlPlanBrak, kDialogWizPage4d},
  };
  for (const Case& c : cases) {
    TestSheet sheet = Sheet();
    Window w = sheet.Page();
    FillYear(w);
    w.Select(kControlFormaKsiegowosci, c.forma);
    if (c.radio) w.Click(c.radio);
    sheet.Next();
    EXPECT_EQ(sheet.Shown(), c.next) << c.radio;
    sheet.window().DestroyWindow();
    page4_.DestroyWindow();
  }
  EXPECT_EQ(model_.RokObrotowy()->GetValue(L"robr_Symbol").TextOr(L""), L"2027");
}

TEST_F(FiscalYearPagesTest, AFormWithoutAChartGreysItsWaysOutAndChoosesNone) {
  TestSheet sheet = Sheet();
  Window w = sheet.Page();
  EXPECT_FALSE(w.IsEditable(kControlPlanNowy));
  EXPECT_TRUE(w.IsChecked(kControlPlanBrak));
  w.Select(kControlFormaKsiegowosci, L"księgi handlowe");
  EXPECT_TRUE(w.IsEditable(kControlPlanKopia));
  EXPECT_TRUE(w.IsChecked(kControlPlanNowy));
  w.Click(kControlPlanKopia);
  EXPECT_EQ(w.Text(kControlPlanOpis),
            L"Plan kont zostanie przeniesiony ze wskazanego podmiotu i roku obrotowego "
            L"(np. z poprzedniego roku obrotowego)");
  w.Select(kControlFormaKsiegowosci, L"zestawienie przychodów i kosztów");
  EXPECT_FALSE(w.IsEditable(kControlPlanKopia));
  EXPECT_TRUE(w.IsChecked(kControlPlanBrak));
  EXPECT_EQ(w.Text(kControlPlanOpis), L"Plan kont nie zostanie automatycznie wygenerowany");
  EXPECT_EQ(page4_.SposobGenerowania(), L"nie zostanie automatycznie wygenerowany");
}

TEST_F(FiscalYearPagesTest, AMissingSymbolAndFormAndAWrongYearAreNamedAtTheirFields) {
  TestSheet sheet = Sheet();
  Window w = sheet.Page();
  w.Type(kControlSymbolRoku, L"");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4);
  EXPECT_THAT(w.ErrorAt(kControlSymbolRoku), testing::StartsWith(L"Należy podać symbol roku obrotowego."));
  EXPECT_EQ(w.ErrorAt(kControlFormaKsiegowosci), L"Należy wybrać formę księgowości!");

  FillYear(w);
  w.Type(kControlRokDo, L"31.12.2026");
  w.Select(kControlFormaKsiegowosci, L"księgi handlowe");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4);
  EXPECT_THAT(w.ErrorAt(kControlSymbolRoku), testing::Not(testing::HasSubstr(L"Baza danych")));
  EXPECT_NE(w.ErrorAt(kControlSymbolRoku), L"");
  w.Type(kControlRokDo, L"31.12.2027");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4_1);
}

TEST_F(FiscalYearPagesTest, TheGroupsOfANewChartKeepTheirChecksBackAndForth) {
  TestSheet sheet = Sheet();
  FillYear(sheet.Page());
  sheet.Page().Select(kControlFormaKsiegowosci, L"księgi handlowe");
  sheet.Next();
  ASSERT_EQ(sheet.Shown(), kDialogWizPage4_1);
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4a);
  EXPECT_EQ(model_.ZespolyKont(), 0x1FF);

  sheet.Back();  // a blank page goes to its neighbour
  ASSERT_EQ(sheet.Shown(), kDialogWizPage4_1);
  sheet.Back();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4);
  EXPECT_EQ(sheet.Page().Text(kControlSymbolRoku), L"2027");
  sheet.Next();
  sheet.Page().Click(kControlZespoly[3]);
  sheet.Next();
  EXPECT_EQ(model_.ZespolyKont(), 0x1F7);
  EXPECT_EQ(model_.FormaKsiegowosci(), kFormaKsiegiHandlowe);
  EXPECT_EQ(model_.ZrodloPlanuKont(), 0);
}

}  // namespace
