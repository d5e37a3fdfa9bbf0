#pragma once

#include <chrono>
#include <functional>

#include "platform/tessaran/windows/dialog/flg_dialog.h"

namespace app {

// Asks for the password of the user who logs in, and asks again in the same window after a wrong one until
// `attempts` have been given. The check is the host's: it answers whether the password is right and, when it
// is not, lets its delay pass with the wait that it is given. During that wait the window stays on the screen
// and takes no input.
class LogInDialog : public CFlgDialog {
 public:
  using Wait = std::function<void(std::chrono::milliseconds)>;
  using Check = std::function<bool(TextView given, const Wait& wait)>;

  LogInDialog(TextView login, Check check, int attempts);

  ui::DialogTemplate Template() const override;
  bool CanCloseUnasked() override { return !checking_ && CFlgDialog::CanCloseUnasked(); }
  // Once the dialog has ended with IDOK.
  const CString& password() const { return password_; }
  // Whether it ended because each attempt was wrong.
  bool refused() const { return wrong_ == attempts_; }

 protected:
  void OnOK() override;
  void OnCancel() override;
  void OnSaveData(CFlgDataExchange& dx) override;
  bool BeforeUpdate() override;

 private:
  // Shows the line under the user's name, or takes it away when empty.
  void SetState(TextView text);
  void EnableInput(bool enable);

  CString login_;
  Check check_;
  int attempts_;
  int wrong_ = 0;
  bool checking_ = false;
  CString password_;
};

}  // namespace app
