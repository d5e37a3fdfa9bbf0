#include "platform/tessaran/windows/wizard/wizard_sheet.h"

#include "platform/ui/controls/buttons.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

constexpr UINT kField = 1001;

// A page that keeps what happened to it and answers as its test says.
class Page : public CWizardPage {
 public:
  Page(UINT id, std::vector<std::string>& log) : CWizardPage(id), log_(log) {}

  ui::DialogTemplate Template() const override {
    return {.caption = L"Strona " + std::to_wstring(template_id()), .body = ui::Edit(kField)};
  }

  void OnSetActive() override {
    Log("set");
    if (buttons) sheet()->SetWizardButtons(*buttons);
  }
  bool OnKillActive() override {
    Log("kill");
    return leaves;
  }
  LONG OnWizardNext() override {
    Log("next");
    return next;
  }
  LONG OnWizardBack() override {
    Log("back");
    return back;
  }
  bool OnWizardFinish() override {
    Log("finish");
    return true;
  }

  std::optional<ULONG> buttons;
  bool leaves = true;
  LONG next = kNeighbourPage;
  LONG back = kNeighbourPage;
  int made = 0;

 protected:
  void OnInitDialog() override {
    CWizardPage::OnInitDialog();
    ++made;
    Log("made");
  }

 private:
  void Log(const std::string& what) { log_.push_back(std::to_string(template_id()) + " " + what); }

  std::vector<std::string>& log_;
};

class WizardSheetTest : public testing::Test {
 protected:
  WizardSheetTest() {
    for (Page* page : {&first_, &second_, &third_}) sheet_.AddPage(*page);
    first_.buttons = CWizardSheet::kNext;
    second_.buttons = CWizardSheet::kBack | CWizardSheet::kNext;
    third_.buttons = CWizardSheet::kFinish;
  }

  // Runs the sheet with the script; answers how it ended.
  int Run(std::function<void(Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return sheet_.DoModal();
  }

  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

  User user_;
  std::vector<std::string> log_;
  CWizardSheet sheet_{1000, L"Kreator"};
  Page first_{11, log_};
  Page second_{12, log_};
  Page third_{13, log_};
};

TEST_F(WizardSheetTest, PagesAreMadeOnTheirFirstVisitAndTheirHooksRunInOrder) {
  const int ended = Run([this](Window& wizard) {
    EXPECT_EQ(wizard.Caption(), L"Strona 11");
    EXPECT_FALSE(wizard.IsEditable(kIdWizardBack));
    EXPECT_TRUE(wizard.IsEditable(kIdWizardNext));
    EXPECT_FALSE(wizard.Has(kIdWizardFinish)) << "Finish is hidden beside Next";
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"11 made", "11 set"}));

    wizard.Click(kIdWizardNext);
    EXPECT_EQ(wizard.Caption(), L"Strona 12");
    EXPECT_TRUE(wizard.HasFocus(kField)) << "the page's first field";
    wizard.Click(kIdWizardBack);
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"11 next", "11 kill", "12 made", "12 set", "12 back",
                                                   "12 kill", "11 set", "11 next", "11 kill", "12 set"}));

    wizard.Press({VK_RETURN});
    EXPECT_EQ(wizard.Caption(), L"Strona 13") << "Enter is Next";
    EXPECT_FALSE(wizard.Has(kIdWizardNext));
    EXPECT_TRUE(wizard.IsEditable(kIdWizardFinish));
    wizard.Click(kIdWizardFinish);
  });
  EXPECT_EQ(ended, CWizardSheet::kFinished);
  EXPECT_EQ(first_.made + second_.made + third_.made, 3);
  EXPECT_EQ(TakeLog().back(), "13 finish");
}

TEST_F(WizardSheetTest, APageStaysJumpsByItsIdOrKeepsTheUserUntilItAgrees) {
  first_.next = 13;
  third_.back = 11;
  third_.buttons = CWizardSheet::kBack | CWizardSheet::kNext;
  third_.next = CWizardPage::kStayOnPage;
  Run([this](Window& wizard) {
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(wizard.Caption(), L"Strona 13") << "the analysis page may skip a page";
    EXPECT_EQ(second_.made, 0);
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(wizard.Caption(), L"Strona 13");
    third_.leaves = false;
    wizard.Click(kIdWizardBack);
    EXPECT_EQ(wizard.Caption(), L"Strona 13") << "the page refused to be left";
    third_.leaves = true;
    wizard.Click(kIdWizardBack);
    EXPECT_EQ(wizard.Caption(), L"Strona 11");
    wizard.Click(IDCANCEL);
  });
}

TEST_F(WizardSheetTest, WithCancelDisabledNeitherEscNorTheCloseBoxEndTheWizard) {
  const int ended = Run([this](Window& wizard) {
    sheet_.Button(IDCANCEL).EnableWindow(false);
    sheet_.Button(kIdWizardNext).SetWindowText(L"Wy&konaj");
    wizard.Press({VK_ESCAPE});
    wizard.Close();
    EXPECT_TRUE(wizard.IsOpen());
    EXPECT_EQ(wizard.Text(kIdWizardNext), L"Wy&konaj");
    sheet_.Button(IDCANCEL).EnableWindow(true);
    wizard.Press({VK_ESCAPE});
    EXPECT_FALSE(wizard.IsOpen());
  });
  EXPECT_EQ(ended, IDCANCEL);
}

}  // namespace
}  // namespace test
