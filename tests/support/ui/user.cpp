#include "tests/support/ui/user.h"

#include <gmock/gmock.h>

#include <QTest>
#include <QtWidgets>

#include "platform/base/encoding.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_seam.h"

namespace test {
namespace {

// Comes before the toolkit starts. Another platform lets a developer watch a test.
TextView UseNoDisplay(const std::filesystem::path& screen) {
  const QString offscreen =
      screen.empty() ? "offscreen" : "offscreen:configfile=" + QString::fromStdString(screen.string());
  qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("KALVERO_TEST_PLATFORM", offscreen).toUtf8());
  // The offscreen platform warns about each thing that it has no need to do.
  QLoggingCategory::setFilterRules("default.warning=false");
  return L"Kalvero QX";
}

}  // namespace

User::ScreenFile::ScreenFile(std::optional<ui::Size> screen, int pixel_ratio) {
  if (!screen) return;
  path = std::filesystem::temp_directory_path() /
         ("kalvero-screen-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
  QFile file(QString::fromStdString(path.string()));
  const QString config = QString(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1,
      "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %3}]})")
                             .arg(screen->width)
                             .arg(screen->height)
                             .arg(pixel_ratio);
  if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0)
    throw std::runtime_error("cannot write " + path.string());
}

User::ScreenFile::~ScreenFile() {
  if (!path.empty()) std::filesystem::remove(path);
}

User::User(std::optional<ui::Size> screen, int pixel_ratio)
    : screen_(screen, pixel_ratio),
      application_(UseNoDisplay(screen_.path)),
      message_handler_([this](const ui::Message& message) { return Answer(message); }) {
  ui::TheModalSeam() = {
      .run_dialog = [this](CDialog& dialog) { RunDialog(dialog); },
      .run_menu = [this](const ui::Menu& menu, ui::Point position) { return RunMenu(menu, position); },
      .run_print_dialog = [this](const CString& title) { return RunPrintDialog(title); }};
}

User::~User() {
  ui::TheModalSeam() = {};
  EXPECT_TRUE(dialogs_.empty()) << "An expected dialog never opened." << MessagesSoFar();
  EXPECT_TRUE(menu_choices_.empty()) << "An expected menu never opened.";
  EXPECT_TRUE(answers_.empty()) << "An expected message never showed.";
  EXPECT_TRUE(print_answers_.empty()) << "An expected print dialog never opened.";
}

void User::ExpectDialog(std::function<void(Window&)> script) { dialogs_.push_back(std::move(script)); }

void User::ExpectTypedIn(TextView typed, TextView caption) {
  ExpectDialog([typed = CString(typed), caption = CString(caption)](Window& dialog) {
    if (!caption.empty()) EXPECT_EQ(dialog.Caption(), caption);
    dialog.TypeKeys(typed);
    dialog.Press({VK_RETURN});
  });
}

void User::ExpectMenu(UINT choice) { menu_choices_.push_back(choice); }

void User::ExpectPrint() {
  const std::string name = "wydruk-" + std::to_string(++printouts_) + ".pdf";
  ExpectPrintDialog(ui::PrintTarget{.pdf_file = printout_folder_.path() / name});
}

void User::ExpectPrintDialog(std::optional<ui::PrintTarget> answer) {
  print_answers_.push_back(std::move(answer));
}

std::vector<std::string> User::PrintedPages() const {
  if (last_printout_.empty()) throw std::logic_error("Nothing has been printed to a file.");
  return PdfPages(last_printout_);
}

std::optional<ui::PrintTarget> User::RunPrintDialog(const CString& title) {
  ++modal_runs_;
  last_print_title_ = title;
  if (print_answers_.empty()) {
    ADD_FAILURE() << "Unexpected print dialog: " << base::ToUtf8(title);
    return std::nullopt;
  }
  std::optional<ui::PrintTarget> answer = std::move(print_answers_.front());
  print_answers_.pop_front();
  if (answer && answer->pdf_file.parent_path() == printout_folder_.path()) last_printout_ = answer->pdf_file;
  return answer;
}

std::vector<CString> User::TakeMessageTexts() {
  std::vector<CString> texts;
  for (const ui::Message& message : TakeMessages()) texts.push_back(message.text);
  return texts;
}

// The window turns active once the events before it are handled, among them whatever the program opens
// meanwhile, such as the dialog of a company's first start. A script answers each of those in its own time,
// so the wait starts again after it rather than fail for a slow machine. A dialog counts as active for the
// toolkit while its owner is, before a display has even shown it: the wait is for the dialog itself, shown
// and taking the keys, as a user sees it before clicking in it.
void User::Activate(QWidget& widget) {
  QWidget& window = *widget.window();
  const auto takes_input = [&window] {
    return QApplication::activeWindow() == &window && window.windowHandle() &&
           window.windowHandle()->isExposed();
  };
  bool active = false;
  for (int runs = -1; !active && runs != modal_runs_;) {
    runs = modal_runs_;
    window.activateWindow();
    active = QTest::qWaitFor(takes_input);
  }
  EXPECT_TRUE(active);
  ProcessEvents();
}

Window User::Show(CWnd& window) {
  if (!window.IsWindow()) throw std::logic_error("The window has not been created.");
  window.ShowWindow(true);
  Activate(*window.widget());
  return Window(window);
}

void User::RunDialog(CWnd& dialog) {
  ++modal_runs_;
  const std::string caption = base::ToUtf8(dialog.GetWindowText());
  if (dialogs_.empty()) {
    ADD_FAILURE() << "Unexpected dialog: " << caption;
    return;
  }
  // The script starts with no expectations, so that those it adds are not queued behind later ones.
  auto later = std::exchange(dialogs_, {});
  const auto script = std::move(later.front());
  later.pop_front();
  const QPointer<QWidget> owner = dialog.widget()->parentWidget();
  Activate(*dialog.widget());
  try {
    Window window(dialog);
    script(window);
    EXPECT_FALSE(window.IsOpen()) << "The dialog was left open: " << caption << MessagesSoFar();
  } catch (const std::exception& error) {
    // The program would catch it and show it as its own failure.
    ADD_FAILURE() << "In the dialog " << caption << ": " << error.what() << MessagesSoFar();
  }
  std::ranges::move(later, std::back_inserter(dialogs_));
  if (owner) owner->activateWindow();
}

UINT User::RunMenu(const ui::Menu& menu, ui::Point position) {
  ++modal_runs_;
  last_menu_ = menu;
  last_menu_position_ = position;
  if (menu_choices_.empty()) {
    ADD_FAILURE() << "Unexpected menu.";
    return 0;
  }
  const UINT choice = menu_choices_.front();
  menu_choices_.pop_front();
  const ui::MenuItem* item = ui::FindMenuItem(menu, choice);
  if (choice == 0 || (item && item->enabled)) return choice;
  ADD_FAILURE() << "The menu does not offer the command " << choice;
  return 0;
}

int User::Answer(const ui::Message& message) {
  messages_.push_back(message);
  if (answers_.empty()) return ui::RefusingAnswer(message.style);
  const int answer = answers_.front();
  answers_.pop_front();
  EXPECT_THAT(ui::MessageButtons(message.style), testing::Contains(answer)) << base::ToUtf8(message.text);
  return answer;
}

std::string User::MessagesSoFar() const {
  std::string text;
  for (const ui::Message& message : messages_) text += "\nMessage: " + base::ToUtf8(message.text);
  return text;
}

void ProcessEvents() {
  // One round may post the work of the next: a command, then the command states, then a layout.
  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) QCoreApplication::processEvents();
}

bool WaitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10'000); }

std::vector<std::string> PdfPages(const std::filesystem::path& file) {
  QProcess reader;
  reader.start("pdftotext", {"-layout", "-enc", "UTF-8", QString::fromStdString(file.string()), "-"});
  if (!reader.waitForFinished() || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
    throw std::runtime_error("pdftotext cannot read " + file.string() + ": " +
                             reader.readAllStandardError().toStdString());
  std::vector<std::string> pages;
  for (const QByteArray& page : reader.readAllStandardOutput().split('\f'))
    pages.push_back(page.toStdString());
  // The last page ends with a form feed too.
  if (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

}  // namespace test
