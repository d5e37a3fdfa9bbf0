#include "platform/ui/dialog.h"

#include <cstdlib>

#include "platform/ui/controls/edits.h"
#include "platform/ui/controls/tab_strip.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/qt/message_dialog.h"
#include "platform/ui/waiting/interruptible_work.h"
#include "platform/ui/waiting/progress_window.h"
#include "platform/ui/waiting/timer.h"
#include "platform/ui/waiting/wait_cursor.h"
#include "tests/platform/ui/body_dialog.h"
#include "tests/support/common/checks.h"
#include "tests/support/ui/user.h"

namespace {

using namespace std::chrono_literals;
using test::BodyDialog;
using test::Window;
using testing::ElementsAre;

enum : UINT { kFirst = 10, kSecond, kThird, kSlot };

class DialogTest : public testing::Test {
 protected:
  test::User user_;
};

TEST_F(DialogTest, KeysButtonsAndTheCloseBoxEndTheRun) {
  const std::pair<std::function<void(Window&)>, int> cases[] = {
      {[](Window& w) { w.Press({VK_RETURN}); }, IDOK}, {[](Window& w) { w.Press({VK_ESCAPE}); }, IDCANCEL},
      {[](Window& w) { w.Click(IDOK); }, IDOK},        {[](Window& w) { w.Click(IDCANCEL); }, IDCANCEL},
      {[](Window& w) { w.Close(); }, IDCANCEL},
  };
  BodyDialog dialog(ui::Edit(kFirst));
  for (const auto& [script, result] : cases) {
    user_.ExpectDialog(script);
    EXPECT_EQ(dialog.DoModal(), result);
    EXPECT_FALSE(dialog.IsWindow());
  }
}

TEST_F(DialogTest, TheRealLoopRunsUntilEndDialogAndTheWindowCanBeKept) {
  ui::TheModalSeam() = {};
  BodyDialog dialog(ui::Edit(kFirst));
  dialog.CreatePopup();
  ui::Timer timer;
  for (const int result : {IDYES, IDNO}) {
    timer.StartOnce(1ms, [&] { dialog.EndDialog(dialog.IsWindowVisible() ? result : 0); });
    EXPECT_EQ(dialog.RunModalLoop(nullptr), result);
    EXPECT_TRUE(dialog.IsWindow() && !dialog.IsWindowVisible() && !timer.IsRunning());
  }
}

TEST_F(DialogTest, ADialogThatEndsOrFailsWhileInitialisingNeverAppears) {
  BodyDialog dialog(ui::Edit(kFirst));
  dialog.on_init = [&] { dialog.EndDialog(IDNO); };
  EXPECT_EQ(dialog.DoModal(), IDNO);

  dialog.on_init = [] { throw _com_error(E_FAIL, L"Brak danych."); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Brak danych."));
}

TEST_F(DialogTest, TabFollowsTheDeclarationAlsoThroughALatePlacedChildAndMnemonicsLeadToFields) {
  BodyDialog dialog(
      ui::Form({ui::Field(L"Rok:", ui::Edit(kThird).ReadOnly()), ui::Field(L"Numer:", ui::Edit(kFirst)),
                ui::Label(L"&Lista:").For(kSlot), ui::Slot(kSlot),
                ui::Field(L"N&azwa:", ui::Row({ui::Label(L"201-"), ui::Edit(kSecond)}))}));
  CWnd child;
  dialog.on_init = [&] {
    // The same id as in the dialog.
    child.CreatePanel(ui::Edit(kSecond));
    dialog.PlaceChild(kSlot, child);
  };
  user_.ExpectDialog([&](Window& w) {
    w.TypeKeys(L"1");
    for (const TextView text : {L"2", L"3"}) {
      w.Press({VK_TAB});
      w.TypeKeys(text);
    }
    EXPECT_EQ(w.Text(kFirst) + child.Get(kSecond).GetWindowText() + dialog.Get(kSecond).GetWindowText(),
              L"123");
    w.Press({VK_TAB});
    EXPECT_TRUE(w.HasFocus(IDOK));
    w.Press({.code = 'A', .alt = true});
    EXPECT_TRUE(dialog.Get(kSecond).HasFocus());
    w.Press({.code = 'L', .alt = true});
    EXPECT_TRUE(child.Get(kSecond).HasFocus());
    EXPECT_RAISES(dialog.Get<CTabCtrl>(kFirst), E_INVALIDARG);
    w.Close();
  });
  dialog.DoModal();
}

TEST_F(DialogTest, ATabStripMayRefuseATabAndItsPagesAreChildrenOfTheSheet) {
  struct Page : CDialog {
    using CDialog::CDialog;
    ui::DialogTemplate Template() const override { return {.body = ui::Edit(template_id() + 100)}; }
  };
  struct Tabs : CTabCtrl {
    void OnSelectTab(int index) override {
      if (refuses) return;
      if (!pages[index].IsWindow()) pages[index].Create(*GetParent());
      ShowPage(&pages[index]);
      SelectTab(index);
    }
    Page pages[2] = {Page(kFirst), Page(kSecond)};
    bool refuses = false;
  } tabs;
  BodyDialog sheet(ui::Slot(kSlot).Grow());
  sheet.on_init = [&] {
    tabs.Create();
    sheet.PlaceChild(kSlot, tabs);
    tabs.InsertTab(0, L"Podstawowe");
    tabs.InsertTab(1, L"Inne");
    tabs.OnSelectTab(0);
  };
  user_.ExpectDialog([&](Window& w) {
    EXPECT_TRUE(w.HasFocus(kFirst + 100));
    EXPECT_GT(tabs.GetSize().height, tabs.pages[0].GetSize().height + 20) << "no room for the tabs";
    tabs.refuses = true;
    w.SelectTab(L"Inne");
    EXPECT_EQ(tabs.GetSelectedTab(), 0);
    EXPECT_FALSE(tabs.pages[1].IsWindow());

    tabs.refuses = false;
    w.SelectTab(L"Inne");
    EXPECT_TRUE(w.HasFocus(kSecond + 100) && !w.Has(kFirst + 100));
    EXPECT_EQ(sheet.GetDlgItem(kSecond), &tabs.pages[1]);
    w.Press({VK_RETURN});
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(tabs.pages[0].IsWindow());
}

TEST_F(DialogTest, AMenuBarCommandsTheDialogAndAScrollingBodyLetsItShrink) {
  BodyDialog dialog(ui::Scroll(ui::Column({ui::Edit(kFirst), ui::Memo(kSecond, 40)})));
  dialog.OnCommand(kThird, [&] { dialog.EndDialog(IDYES); });
  dialog.on_init = [&] {
    dialog.SetMenu({{.text = L"&Plik", .items = {{kThird, L"Zakończ"}}}});
    dialog.Get(kFirst).SetWindowText(L"201-");
    dialog.Get<CEdit>(kFirst).MoveCaretToEnd();
  };
  user_.ExpectDialog([&](Window& w) {
    w.TypeKeys(L"01");
    EXPECT_EQ(w.Text(kFirst), L"201-01");
    dialog.SetSize({400, 250});
    EXPECT_EQ(dialog.GetSize(), (ui::Size{400, 250}));
    EXPECT_GT(w.Control(kSecond).GetSize().height, 250);
    w.ChooseMenu(kThird);
  });
  EXPECT_EQ(dialog.DoModal(), IDYES);
}

TEST_F(DialogTest, HelpIsOfferedOnlyWhenSomeoneShowsIt) {
  BodyDialog dialog(ui::Edit(kFirst));
  dialog.SetHelpTopic(L"Konto");
  user_.ExpectDialog([](Window& w) {
    EXPECT_FALSE(w.Has(ID_HELP));
    w.Close();
  });
  dialog.DoModal();

  std::vector<CString> topics;
  ui::SetHelpHandler([&](HWND, const CString& topic) { topics.push_back(topic); });
  user_.ExpectDialog([](Window& w) {
    w.Press({VK_F1});
    w.Click(ID_HELP);
    w.Close();
  });
  dialog.DoModal();
  EXPECT_THAT(topics, ElementsAre(L"Konto", L"Konto"));
}

TEST_F(DialogTest, AMessageBoxAnswersItsDefaultButtonTheLetterOfAnAnswerOrRefuses) {
  const std::tuple<UINT, UINT, int> cases[] = {
      {MB_OK, VK_ESCAPE, IDOK},
      {MB_YESNO, VK_RETURN, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
      {MB_YESNO, VK_ESCAPE, IDNO},
      {MB_YESNOCANCEL | MB_ICONQUESTION, VK_ESCAPE, IDCANCEL},
      // The underlined letter of an answer, as without Alt in the system's message boxes.
      {MB_YESNO | MB_DEFBUTTON2, 'T', IDYES},
      {MB_YESNO, 'N', IDNO},
  };
  for (const auto& [style, key, answer] : cases) {
    user_.ExpectDialog([key = key](Window& w) {
      EXPECT_TRUE(w.Shows(L"<b>Kowalski & syn</b>") && w.Shows(L"Szczegóły"));
      w.Press({key});
    });
    EXPECT_EQ(
        ui::RunMessageDialog({.text = L"<b>Kowalski & syn</b>", .details = L"Szczegóły", .style = style}),
        answer)
        << style;
  }
  // A caption without an underlined letter answers to none of its letters.
  user_.ExpectDialog([](Window& w) {
    w.Press({'O'});
    w.Press({VK_ESCAPE});
  });
  EXPECT_EQ(ui::RunMessageDialog({.text = L"Zapisać?", .style = MB_OKCANCEL}), IDCANCEL);
}

TEST_F(DialogTest, TimersAndPostedActionsWaitWhileLongWorkPaints) {
  CWnd window;
  window.CreatePanel(ui::Edit(kFirst));
  int ran = 0;
  ui::Timer timer;
  timer.StartOnce(0ms, [&] { ++ran; });
  window.Post([&] { ++ran; });
  {
    ui::ProgressWindow progress;
    progress.BeginStage(L"Konta", 0, 10);
    progress.Show();
    progress.Show();
    EXPECT_EQ(ran, 0);
  }
  EXPECT_TRUE(test::WaitUntil([&] { return ran == 2; }));
}

TEST_F(DialogTest, InterruptibleWorkAndItsPartsStopWhenTheUserClicksPrzerwij) {
  CWnd window;
  window.CreatePanel(ui::Edit(kFirst));
  int ran = 0;
  ui::Timer timer;
  timer.StartOnce(0ms, [&] { ++ran; });
  window.Post([&] { ++ran; });
  int offers = 0;
  ui::TheModalSeam().run_interruptible = [&](CWnd& progress) {
    ++offers;
    Window shown(progress);
    EXPECT_TRUE(shown.Shows(L"Liczenie sald"));
    EXPECT_FALSE(shown.Shows(L"Jedno konto"));
    // While the window takes input, the rest of the program waits for the work.
    EXPECT_EQ(ran, 0);
    shown.ClickText(L"Przerwij");
  };
  {
    const ui::InterruptibleWork work(L"Liczenie sald");
    {
      const ui::InterruptibleWork part(L"Jedno konto");
      EXPECT_TRUE(ui::InterruptibleWork::StopRequested());
    }
    EXPECT_TRUE(ui::InterruptibleWork::StopRequested());
  }
  EXPECT_FALSE(ui::InterruptibleWork::StopRequested());
  EXPECT_EQ(offers, 1);
}

TEST(WithoutWindowsTest, MessagesGoToStandardErrorAndDialogsAreRefused) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(ui::ShowMessage({.caption = L"Uwaga", .text = L"Usunąć?", .style = MB_YESNO}), IDNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Uwaga: Usunąć?\n");

  const CWaitCursor wait;
  ui::ProgressWindow().Show();
  ui::TheModalSeam().run_interruptible = [](CWnd&) { ADD_FAILURE() << "A window without windows"; };
  const ui::InterruptibleWork work(L"Liczenie sald");
  EXPECT_FALSE(ui::InterruptibleWork::StopRequested());
  ui::TheModalSeam() = {};
  EXPECT_RAISES(BodyDialog(ui::Edit(kFirst)).DoModal(), E_UNEXPECTED);
}

TEST(WithoutWindowsTest, ADisplayThatDoesNotAnswerIsNoDisplay) {
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("WAYLAND_DISPLAY");
  setenv("DISPLAY", ":4093", 1);
  EXPECT_FALSE(ui::IsDisplayAvailable());
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_TRUE(ui::IsDisplayAvailable());
}

}  // namespace
