// What the set-up of a company would refuse is refused by the page that asks for it, at its field.

#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/pages/company_pages.h"
#include "module/startwizard/pages/parameter_pages.h"
#include "module/startwizard/pages/posting_parameters_page.h"
#include "platform/base/encoding.h"
#include "tests/module/startwizard/pages/test_wizard.h"

namespace {

using test::BlankPage;
using test::TestSheet;

class FieldRulesTest : public test::WizardPagesTest {
 protected:
  FieldRulesTest() {
    Sql(L"UPDATE adr__Ewid SET adr_NazwaPelna = 'Nowa', adr_Kod = '00-950' WHERE adr_TypAdresu = 2");
    Sql(L"UPDATE dkr_ParametrRozrachunkow SET dkrp_DomyslnyTermPlat = 21");
  }

  // A page made anew for each case.
  template <class Page>
  std::function<std::unique_ptr<CFlgWizardPage>()> Make() {
    return [this] { return std::make_unique<Page>(model_); };
  }
};

TEST_F(FieldRulesTest, AValueThatTheSetUpWouldRefuseKeepsTheUserAtItsField) {
  struct Case {
    std::function<std::unique_ptr<CFlgWizardPage>()> page;
    UINT control;
    TextView typed;
    // Empty when the value is taken.
    TextView error;
  };
  const Case cases[] = {
      {Make<CWizPage2>(), kControlNazwaPelna, L"", L"Należy podać pełną nazwę podmiotu."},
      {Make<CWizPage2>(), kControlGmina, L"Nibylandia",
       L"Nie ma takiej gminy na liście. Wybierz gminę z listy albo zostaw pole puste."},
      {Make<CWizPage5>(), kControlNumerLp, L"-7", L"Numer musi być większy od zera."},
      {Make<CWizPage5>(), kControlNumerLp, L"0", L"Numer musi być większy od zera."},
      {Make<CWizPage5>(), kControlNumerPozycji, L"0", L"Numer musi być większy od zera."},
      {Make<CWizPage5>(), kControlNumerPozycji, L"1", L""},
      {Make<CWizPage6>(), kControlTerminPlatnosci, L"-5", L"Termin płatności nie może być ujemny."},
      {Make<CWizPage6>(), kControlTerminPlatnosci, L"", L"Należy podać domyślny termin płatności."},
      {Make<CWizPage6>(), kControlTerminPlatnosci, L"0", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::ToUtf8(CString(c.typed)));
    const std::unique_ptr<CFlgWizardPage> page = c.page();
    BlankPage next(kDialogWizPage7);
    TestSheet sheet(user_, {page.get(), &next});
    // The room that the wizard's sheet leaves its pages.
    sheet.window().SetSize({800, 500});
    test::ProcessEvents();
    test::Window w = sheet.Page();
    w.Type(c.control, c.typed);
    sheet.Next();
    if (c.error.empty()) {
      EXPECT_EQ(sheet.Shown(), kDialogWizPage7);
    } else {
      EXPECT_EQ(sheet.Shown(), page->template_id());
      EXPECT_EQ(w.ErrorAt(c.control), CString(c.error));
      if (c.control == kControlTerminPlatnosci)
        EXPECT_EQ(model_.ParamRozrachunkow()->GetValue(L"dkrp_DomyslnyTermPlat").ToLong(), 21);
    }
    user_.TakeMessageTexts();
    sheet.window().DestroyWindow();
  }
  // What was refused was not taken.
  EXPECT_TRUE(model_.Adres()->GetValue(L"adr_IdGminy").IsNull());
  EXPECT_EQ(model_.NumerLp(), 1);
}

}  // namespace
