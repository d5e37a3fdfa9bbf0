#pragma once

#include <optional>

#include "platform/tessaran/windows/dialog/flg_dialog.h"

namespace app {

// Asks for the password of the user who logs in. It does not check it: the host does.
class LogInDialog : public CFlgDialog {
 public:
  explicit LogInDialog(TextView login);

  ui::DialogTemplate Template() const override;
  // Once the dialog has ended with IDOK.
  const CString& password() const { return password_; }

 protected:
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  CString login_;
  CString password_;
};

// Nothing when the user cancels.
std::optional<CString> AskForPassword(TextView login);

}  // namespace app
