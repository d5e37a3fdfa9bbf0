// The sheet of the first start as the user goes through it: the titles, the buttons, the path and Execute.

#include "module/startwizard/sheet/flg_wizard_dlg.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_module.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

using Texts = std::vector<CString>;
constexpr UINT kName = 101;

// A page with one field that must not be empty, which leads to the page of `next` when it is set. Like most
// pages of the first start, it is loaded once and saved when it is left for the next one.
class NamePage : public CFlgWizardPage {
 public:
  NamePage(UINT template_id, TextView title, TextView subtitle = L" ")
      : CFlgWizardPage(template_id, nullptr, false), title_(title), subtitle_(subtitle) {}

  ui::DialogTemplate Template() const override {
    return {.caption = title_, .body = ui::Form({ui::Field(L"&Nazwa:", ui::Edit(kName).Width(30))})};
  }
  CString GetTitle() const override { return title_; }
  CString GetSubtitle() const override { return subtitle_; }
  LONG CheckPage() override {
    const LONG answer = CFlgWizardPage::CheckPage();
    return answer == kNeighbourPage && next ? static_cast<LONG>(next) : answer;
  }

  CString name;
  UINT next = 0;

 protected:
  void OnLoadData(CFlgDataExchange& dx) override { DLX_Text(dx, kName, name); }
  void OnSaveData(CFlgDataExchange& dx) override {
    if (DV_Required(dx, kName)) DSX_Text(dx, kName, name);
  }

 private:
  CString title_;
  CString subtitle_;
};

class Sheet : public CFlgWizardDlg {
 public:
  explicit Sheet(IUnknown* instance) : CFlgWizardDlg(instance, 900, L"Kreator") {
    for (NamePage* page : {&first, &second, &branch, &last}) AddPage(*page);
  }
  ~Sheet() override { DestroyWindow(); }

  NamePage first{901, L"Witamy!"};
  NamePage second{902, L"Podmiot", L"Adres"};
  // Reached only by a jump from `first`, and left for `last`.
  NamePage branch{903, L"Podmiot "};
  NamePage last{904, L"Podsumowanie"};
  int updates = 0;
  int reports = 0;
  HRESULT result = S_OK;

 protected:
  HRESULT OnUpdate() override {
    ++updates;
    return result;
  }
  void WriteReport() override { ++reports; }
};

class WizardSheetTest : public ModuleTest {
 protected:
  User user_;
  Sheet sheet_{instance()};
};

TEST_F(WizardSheetTest, ListsTheTitlesOnceAndLeadsWithTheButtons) {
  user_.ExpectDialog([&](Window& w) {
    EXPECT_EQ(w.Items(CFlgWizardDlg::kIdTytuly),
              (Texts{L"Witamy!", L"Podmiot\nAdres", L"Podmiot", L"Podsumowanie"}));
    EXPECT_FALSE(w.IsEditable(kIdWizardBack));
    EXPECT_TRUE(w.IsEditable(kIdWizardNext));
    EXPECT_FALSE(w.IsEditable(kIdWizardFinish));
    EXPECT_EQ(w.Text(kIdWizardFinish), L"W&ykonaj");

    // A page with faults keeps the user; Back keeps what was typed.
    w.Click(kIdWizardNext);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.first);
    EXPECT_NE(w.ErrorAt(kName), L"");
    w.Type(kName, L"Firma");
    w.Click(kIdWizardNext);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.second);
    EXPECT_EQ(sheet_.GetCurrentPage()->GetTitle(), L"Podmiot");
    w.Click(kIdWizardBack);
    EXPECT_EQ(w.Text(kName), L"Firma");
    EXPECT_TRUE(w.IsEditable(kIdWizardNext));

    // Execute, where a page offers it early, only leads to the last page.
    sheet_.EnableFinish(true);
    w.Click(kIdWizardFinish);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.last);
    EXPECT_FALSE(w.IsEditable(kIdWizardNext));
    EXPECT_TRUE(w.IsEditable(kIdWizardFinish));
    EXPECT_EQ(sheet_.updates, 0);

    // Cancel asks, and No keeps the wizard.
    user_.AnswerNextMessage(IDNO);
    w.Click(IDCANCEL);
    EXPECT_EQ(user_.TakeMessageTexts(), Texts{L"Czy na pewno zakończyć pracę programu?"});
    EXPECT_TRUE(w.IsOpen());
    user_.AnswerNextMessage(IDYES);
    w.Click(IDCANCEL);
    user_.TakeMessages();
  });
  EXPECT_EQ(sheet_.Run(), E_FAIL);
  EXPECT_EQ(sheet_.updates, 0);
}

TEST_F(WizardSheetTest, ExecutesOnlyWhenThePagesOfThePathTakenHaveNoFaults) {
  sheet_.first.next = 903;
  sheet_.branch.next = 904;
  user_.ExpectDialog([&](Window& w) {
    // A page of the path that lost its value stops the run, and is shown with its fault.
    w.Type(kName, L"Firma");
    w.Click(kIdWizardNext);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.branch);
    w.Type(kName, L"Gałąź");
    w.Click(kIdWizardNext);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.last);
    w.Type(kName, L"Koniec");
    sheet_.first.Get<CWnd>(kName).SetWindowText(L"");
    w.Click(kIdWizardFinish);
    EXPECT_EQ(sheet_.updates, 0);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.first);
    EXPECT_NE(w.ErrorAt(kName), L"");

    // Going another way leaves the branch behind: its emptied field no longer counts.
    w.Type(kName, L"Firma");
    sheet_.first.next = 902;
    sheet_.second.next = 904;
    w.Click(kIdWizardNext);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.second);
    sheet_.branch.Get<CWnd>(kName).SetWindowText(L"");
    w.Type(kName, L"Adres");
    w.Click(kIdWizardNext);
    EXPECT_EQ(sheet_.GetPath(), (std::vector<CFlgWizardPage*>{&sheet_.first, &sheet_.second, &sheet_.last}));

    // Back leaves its page behind, even where it leads to a page that was not on the way: here the branch,
    // reached by a jump, goes back to its neighbour in the list.
    sheet_.first.next = 903;
    sheet_.branch.next = 0;
    for (int page = 0; page < 3; ++page) w.Click(kIdWizardBack);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.first);
    w.Click(kIdWizardNext);
    w.Type(kName, L"Gałąź");
    w.Click(kIdWizardBack);
    EXPECT_EQ(sheet_.GetCurrentPage(), &sheet_.second);
    sheet_.branch.Get<CWnd>(kName).SetWindowText(L"");
    w.Click(kIdWizardNext);
    EXPECT_EQ(sheet_.GetPath(), (std::vector<CFlgWizardPage*>{&sheet_.first, &sheet_.second, &sheet_.last}));
    w.Click(kIdWizardFinish);
    EXPECT_EQ(sheet_.updates, 1);
    EXPECT_TRUE(sheet_.IsDone());
    w.Click(kIdWizardFinish);
  });
  EXPECT_EQ(sheet_.Run(), S_OK);
}

TEST_F(WizardSheetTest, AfterTheRunCloseWritesTheReportAndAnswersSuccess) {
  user_.ExpectDialog([&](Window& w) {
    w.Type(kName, L"Firma");
    sheet_.ShowPage(sheet_.last);
    // A failed run leaves the wizard as it was.
    sheet_.result = E_FAIL;
    w.Type(kName, L"Koniec");
    w.Click(kIdWizardFinish);
    EXPECT_EQ(sheet_.updates, 1);
    EXPECT_FALSE(sheet_.IsDone());
    EXPECT_EQ(w.Text(kIdWizardFinish), L"W&ykonaj");

    sheet_.result = S_OK;
    w.Click(kIdWizardFinish);
    EXPECT_TRUE(sheet_.IsDone());
    EXPECT_EQ(w.Text(kIdWizardFinish), L"Zamknij");
    EXPECT_FALSE(w.IsEditable(IDCANCEL));
    EXPECT_FALSE(w.IsEditable(kIdWizardBack));
    EXPECT_EQ(sheet_.reports, 0);
    w.Click(kIdWizardFinish);
  });
  EXPECT_EQ(sheet_.Run(), S_OK);
  EXPECT_EQ(sheet_.updates, 2);
  EXPECT_EQ(sheet_.reports, 1);
}

}  // namespace
}  // namespace test
