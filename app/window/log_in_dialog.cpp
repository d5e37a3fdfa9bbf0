#include "app/window/log_in_dialog.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "app/window/ids.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/controls/edits.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace app {
namespace {

constexpr int kMostCharacters = 100;

// Shows a dot for each character typed, and lets nothing be copied out.
class PasswordEdit : public CEdit {
 public:
  PasswordEdit() {
    line_edit()->setEchoMode(QLineEdit::Password);
    LimitText(kMostCharacters);
  }
};

// Lets the time pass with the windows painted and their timers running. The window that waits has disabled
// what would take input, so that nothing typed meanwhile cuts the wait short.
void WaitPainting(std::chrono::milliseconds delay) {
  QEventLoop loop;
  QTimer::singleShot(delay, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

LogInDialog::LogInDialog(TextView login, Check check, int attempts)
    : CFlgDialog(kDialogLogIn), login_(login), check_(std::move(check)), attempts_(attempts) {}

ui::DialogTemplate LogInDialog::Template() const {
  return {.caption = L"Logowanie",
          .body = ui::Form({ui::Label(base::Format(L"Użytkownik %ls ma hasło.", login_)),
                            ui::Label(L"", kControlPasswordRefusal).WithFont(ui::Font::kBold).Hidden(),
                            ui::Field(L"&Hasło:", ui::Custom<PasswordEdit>(kControlPassword).Width(24))}),
          .buttons = ui::OkCancelButtons()};
}

// Enter pressed again while a password is checked is not another attempt.
void LogInDialog::OnOK() {
  if (!checking_) CFlgDialog::OnOK();
}

void LogInDialog::OnCancel() {
  if (!checking_) CFlgDialog::OnCancel();
}

void LogInDialog::OnSaveData(CFlgDataExchange& dx) { DSX_Text(dx, kControlPassword, password_); }

bool LogInDialog::BeforeUpdate() {
  bool right = false;
  {
    checking_ = true;
    const base::ScopeExit done([this] {
      checking_ = false;
      EnableInput(true);
    });
    EnableInput(false);
    SetState(L"Sprawdzanie hasła…");
    const CWaitCursor wait_cursor;
    right = check_(password_, WaitPainting);
  }
  if (right) return true;
  if (++wrong_ == attempts_) {
    EndDialog(IDCANCEL);
    return false;
  }
  SetState(base::Format(L"Nieprawidłowe hasło. Pozostało prób: %d.", attempts_ - wrong_));
  CWnd& edit = *GetDlgItem(kControlPassword);
  edit.SetWindowText(L"");
  edit.SetFocus();
  return false;
}

void LogInDialog::SetState(TextView text) {
  CWnd& line = *GetDlgItem(kControlPasswordRefusal);
  line.SetWindowText(text);
  line.ShowWindow(!text.empty());
}

void LogInDialog::EnableInput(bool enable) {
  for (const UINT id : {kControlPassword, UINT(IDOK), UINT(IDCANCEL)}) GetDlgItem(id)->EnableWindow(enable);
}

}  // namespace app
