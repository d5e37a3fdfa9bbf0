#include "app/window/log_in_dialog.h"

#include <QLineEdit>

#include "app/window/ids.h"
#include "platform/base/format.h"
#include "platform/ui/controls/edits.h"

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

}  // namespace

LogInDialog::LogInDialog(TextView login, TextView refusal)
    : CFlgDialog(kDialogLogIn), login_(login), refusal_(refusal) {}

ui::DialogTemplate LogInDialog::Template() const {
  std::vector<ui::Item> body = {ui::Label(base::Format(L"Użytkownik %ls ma hasło.", login_))};
  if (!refusal_.empty())
    body.push_back(ui::Label(refusal_, kControlPasswordRefusal).WithFont(ui::Font::kBold));
  body.push_back(ui::Field(L"&Hasło:", ui::Custom<PasswordEdit>(kControlPassword).Width(24)));
  return {.caption = L"Logowanie", .body = ui::Form(std::move(body)), .buttons = ui::OkCancelButtons()};
}

void LogInDialog::OnSaveData(CFlgDataExchange& dx) { DSX_Text(dx, kControlPassword, password_); }

std::optional<CString> AskForPassword(TextView login, TextView refusal) {
  LogInDialog dialog(login, refusal);
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.password();
}

}  // namespace app
