#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/pages/company_pages.h"
#include "module/startwizard/pages/fiscal_year_pages.h"
#include "module/startwizard/pages/main_user_page.h"
#include "module/startwizard/pages/numbering_page.h"
#include "module/startwizard/pages/parameter_pages.h"
#include "module/startwizard/pages/phones_page.h"
#include "module/startwizard/pages/posting_parameters_page.h"
#include "module/startwizard/pages/profile_page.h"
#include "module/startwizard/pages/report_pages.h"
#include "module/startwizard/pages/vat_page.h"
#include "platform/tessaran/errors.h"
#include "tests/module/startwizard/pages/test_wizard.h"
#include "tests/support/common/folders.h"

namespace {

// The room that the sheet leaves its pages on a screen of 1280 by 720, beside the titles and above the
// buttons. KALVERO_LOOK_AREA, such as "460x260" for twice the size, takes pictures of another room, where the
// pages may scroll both ways.
constexpr ui::Size kPageArea = {800, 500};

std::optional<ui::Size> OtherArea() {
  const char* area = std::getenv("KALVERO_LOOK_AREA");
  int width = 0, height = 0;
  if (!area || std::sscanf(area, "%dx%d", &width, &height) != 2) return std::nullopt;
  return ui::Size{width, height};
}

class PagesLookTest : public test::WizardPagesTest {
 protected:
  // Shows the page where the sheet would, keeps a picture of it, and answers whether its width fits.
  bool FitsAcross(CFlgWizardPage& page, const std::string& name) {
    test::TestSheet sheet(user_, {&page});
    const std::optional<ui::Size> other = OtherArea();
    sheet.window().SetSize(other.value_or(kPageArea));
    test::ProcessEvents();
    const std::filesystem::path folder = test::BuildDirectory() / "wizard-pages";
    std::filesystem::create_directories(folder);
    sheet.Page().Screenshot(folder / (name + ".png"));
    const auto* scroll = page.widget()->findChild<QScrollArea*>();
    return other || !scroll || !scroll->horizontalScrollBar()->isVisible();
  }
};

TEST_F(PagesLookTest, EveryPageFitsTheWidthThatTheSheetLeavesIt) {
  CWizPage1 page1(model_);
  CWizPage2 page2(model_);
  CWizPage2a page2a(model_);
  CWizPage3 page3(model_);
  CWizPage3a page3a(model_);
  CWizPage4 page4(model_);
  CWizPage4_1 page4_1(model_);
  CWizPage4a page4a(model_);
  CWizPage4b page4b(model_);
  CWizPage4c page4c(model_);
  CWizPage4d page4d(model_);
  CWizPage4e page4e(model_);
  CWizPage5 page5(model_);
  CWizPage5a page5a(model_);
  CWizPage6 page6(model_);
  CWizPageNumeracja numeracja(model_);
  CWizPgSzef szef(model_);
  const std::pair<CFlgWizardPage*, std::string> pages[] = {
      {&page1, "131-witamy"},          {&page2, "132-adres"},        {&page2a, "11025-telefony"},
      {&page3, "133-profil"},          {&page3a, "11033-vat"},       {&page4, "134-rok"},
      {&page4_1, "11032-zespoly"},     {&page4a, "135-definicje"},   {&page4b, "11030-sprawozdania"},
      {&page4c, "11031-zrodlo"},       {&page4d, "11034-warianty"},  {&page4e, "11062-zpik"},
      {&page5, "136-rejestry"},        {&page5a, "11035-parametry"}, {&page6, "137-dekrety"},
      {&numeracja, "11058-numeracja"}, {&szef, "11041-szef"},
  };
  for (const auto& [page, name] : pages) EXPECT_TRUE(FitsAcross(*page, name)) << name;
}

}  // namespace

namespace {

// A failure raised while a page saves, such as a data object that cannot be read, keeps the user on the page
// with what went wrong, rather than let Next go on as if the page had been saved.
TEST_F(PagesLookTest, AFailureWhileAnyPageSavesKeepsTheUserOnIt) {
  CWizPage2 page2(model_);
  CWizPage2a page2a(model_);
  CWizPage3 page3(model_);
  CWizPage3a page3a(model_);
  CWizPage4c page4c(model_);
  CWizPage5a page5a(model_);
  CWizPage6 page6(model_);
  CWizPgSzef szef(model_);
  for (CFlgWizardPage* page : std::initializer_list<CFlgWizardPage*>{&page2, &page2a, &page3, &page3a,
                                                                     &page4c, &page5a, &page6, &szef}) {
    model_.failure = S_OK;
    test::BlankPage next(kDialogWizPage7);
    test::TestSheet sheet(user_, {page, &next});
    model_.failure = kErrDatabase;
    sheet.Next();
    EXPECT_EQ(sheet.Shown(), page->template_id());
    EXPECT_FALSE(page->errors().empty()) << page->template_id();
    user_.TakeMessageTexts();
    sheet.window().DestroyWindow();
  }
}

}  // namespace
