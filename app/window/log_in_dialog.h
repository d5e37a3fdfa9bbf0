#pragma once

#include <optional>

#include "platform/tessaran/windows/dialog/flg_dialog.h"

namespace app {

// Asks for the password of the user who logs in. It does not check it: the host does. `refusal`, when not
// empty, says why it asks again.
class LogInDialog : public CFlgDialog {
 public:
  explicit LogInDialog(TextView login, TextView refusal = {});

  ui::DialogTemplate Template() const override;
  // Once the dialog has ended with IDOK.
  const CString& password() const { return password_; }

 protected:
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  CString login_;
  CString refusal_;
  CString password_;
};

// Nothing when the user cancels.
std::optional<CString> AskForPassword(TextView login, TextView refusal = {});

}  // namespace app
