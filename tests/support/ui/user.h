#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/window.h"
#include "tests/support/common/folders.h"

namespace test {

// Works a window's real widgets as the user would. A control is found by its id among the visible windows
// at any depth, so a page's controls are reached through its sheet. Whatever the user could not do, such as
// clicking a disabled button, throws and so fails the test.
class Window {
 public:
  explicit Window(CWnd& window) : window_(window) {}

  CWnd& wnd() const { return window_; }
  bool IsOpen() const { return window_.IsWindowVisible(); }
  CString Caption() const { return window_.GetWindowText(); }

  bool Has(UINT id) const;
  CWnd& Control(UINT id) const;
  CString Text(UINT id) const { return Control(id).GetWindowText(); }
  // Enabled and not read-only.
  bool IsEditable(UINT id) const;
  bool IsChecked(UINT id) const;
  bool HasFocus(UINT id) const { return Control(id).HasFocus(); }
  // The texts of a list's items, of a tab strip's tabs, or those offered by a look-up edit.
  std::vector<CString> Items(UINT id) const;
  // The text of the control's error mark or info icon; empty without one.
  CString ErrorAt(UINT id) const;
  CString InfoAt(UINT id) const;
  // The plain text of the tip that the mouse brings over the control.
  CString TipOf(UINT id) const;
  // Rests the mouse on the lower left of the control until its tip shows.
  void Hover(UINT id);
  // The plain text of the tip on the screen; empty without one.
  CString ShownTip() const;
  // Whether no tip or pop-up lies over any part of the control.
  bool IsSeenWhole(UINT id) const;
  // The letter that Alt takes to the control: the one marked in its label, or in its own caption.
  CString AltLetterOf(UINT id) const;
  // A digest of how the control looks on the screen, which differs when it looks different.
  std::size_t Looks(UINT id) const;
  // Whether any visible label, button or link contains the text; the error pane's lines are among them.
  bool Shows(TextView text) const;
  // The visible labels, buttons and links that are narrower than their text or stand partly outside the
  // windows that hold them. Labels that wrap are left out.
  std::vector<CString> CutTexts() const;
  // Whether the control's text is seen whole, without scrolling it or reading it in its tip.
  bool ShowsWholeText(UINT id) const;

  void Focus(UINT id);
  // Replaces the control's text, key by key.
  void Type(UINT id, TextView text);
  void Click(UINT id);
  // Clicks the middle of the control as the screen shows it: the click goes to whatever lies on top there,
  // such as a tip over the dialog, unless that lets clicks through.
  void ClickWhereSeen(UINT id);
  // Clicks the visible button or link whose caption contains the text, such as a line of the error pane.
  void ClickText(TextView text);
  // Picks by its text an item of a list, a tab, or a suggestion of a look-up edit.
  void Select(UINT id, TextView item);
  void SelectTab(TextView text);
  // These go to the focused control.
  void Press(const ui::Key& key);
  void TypeKeys(TextView text);
  void OpenContextMenu();
  // Whether the window's tool bar offers the command, on a button that takes clicks.
  bool IsToolEnabled(UINT command) const;
  // Picks a command from the menu bar.
  void ChooseMenu(UINT command);
  // The caption, without its '&', of the menu that has dropped down from the menu bar; empty when none has.
  CString OpenMenu() const;
  // The close box.
  void Close();
  // Puts the window's frame there, as a window manager does as it places a window.
  void PlaceAt(int left, int top);
  // Whether the window, its frame included, lies within the screen's free area.
  bool IsWithinScreen() const;

  void Screenshot(const std::filesystem::path& file) const;

 private:
  CWnd& window_;
};

// The screen of the laptop that an accountant is likely to work at. Without it a test has the toolkit's
// small screen without a display, of 800 by 600.
inline constexpr ui::Size kLaptopScreen{1280, 720};
// The same screen with everything drawn at twice the size, as the toolkit measures it.
inline constexpr ui::Size kLaptopScreenAtTwiceTheSize{640, 360};
// The screen's pixels to each of the toolkit's with everything drawn at twice the size, as on that screen.
inline constexpr int kTwiceTheSize = 2;

// The person at the screen: starts the toolkit without a display and answers whatever would wait for input.
// Keep one as the first member of a fixture. A dialog or a menu that was not expected fails the test, and so
// does an expectation left over at the end.
class User {
 public:
  // `screen` as the toolkit measures it, with so many of the screen's pixels to each of its own.
  explicit User(std::optional<ui::Size> screen = std::nullopt, int pixel_ratio = 1);
  ~User();

  // The next modal dialog is handed to `script`, which must close it. Expectations are met in order; a
  // script may add some for the dialogs that it opens itself, and those come first.
  void ExpectDialog(std::function<void(Window&)> script);
  // The next modal dialog, which must have `caption` when one is given, takes `typed` by the keyboard where
  // its focus starts and is closed by Enter, as a user types into a look-up or a short question.
  void ExpectTypedIn(TextView typed, TextView caption = {});
  // The next pop-up menu is answered with this command, which it must offer; 0 dismisses it.
  void ExpectMenu(UINT choice);
  const ui::Menu& last_menu() const { return last_menu_; }
  // Where on the screen the last pop-up menu opened.
  ui::Point last_menu_position() const { return last_menu_position_; }

  // The next print dialog sends the printout to a PDF file of the user's, which PrintedPages reads back.
  void ExpectPrint();
  // The next print dialog answers this: a target, or nothing to cancel.
  void ExpectPrintDialog(std::optional<ui::PrintTarget> answer);
  // The title that the latest print dialog was shown for.
  const CString& last_print_title() const { return last_print_title_; }
  // The text of each page of the latest printout of ExpectPrint, as pdftotext lays it out. Throws when
  // there is none.
  std::vector<std::string> PrintedPages() const;

  // The next message is answered with this button. Other messages are dismissed, as with Esc.
  void AnswerNextMessage(int button) { answers_.push_back(button); }
  // The messages shown since the last call.
  std::vector<ui::Message> TakeMessages() { return std::exchange(messages_, {}); }
  std::vector<CString> TakeMessageTexts();

  // Shows a window that is not modal, such as a view or a frame, and activates it.
  Window Show(CWnd& window);

 private:
  void Activate(QWidget& widget);
  void RunDialog(CWnd& dialog);
  UINT RunMenu(const ui::Menu& menu, ui::Point position);
  std::optional<ui::PrintTarget> RunPrintDialog(const CString& title);
  int Answer(const ui::Message& message);
  std::string MessagesSoFar() const;

  // The description of the screen, which the toolkit reads as it starts.
  struct ScreenFile {
    ScreenFile(std::optional<ui::Size> screen, int pixel_ratio);
    ~ScreenFile();
    std::filesystem::path path;
  };

  ScreenFile screen_;
  ui::Application application_;
  ui::MessageHandler message_handler_;
  std::deque<std::function<void(Window&)>> dialogs_;
  std::deque<UINT> menu_choices_;
  std::deque<int> answers_;
  std::vector<ui::Message> messages_;
  ui::Menu last_menu_;
  ui::Point last_menu_position_;
  std::deque<std::optional<ui::PrintTarget>> print_answers_;
  CString last_print_title_;
  TempFolder printout_folder_;
  int printouts_ = 0;
  std::filesystem::path last_printout_;
  // The dialogs, menus and print dialogs answered so far.
  int modal_runs_ = 0;
};

// The text of each page of a PDF file, as pdftotext lays it out. Throws when it cannot be read.
std::vector<std::string> PdfPages(const std::filesystem::path& file);

// Lets posted actions, due timers and painting run.
void ProcessEvents();
// Keeps the event loop going until the condition holds, as for a timer. False after ten seconds without.
bool WaitUntil(const std::function<bool()>& condition);

}  // namespace test
