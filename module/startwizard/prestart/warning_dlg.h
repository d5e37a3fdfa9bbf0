#pragma once

#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/waiting/timer.h"

// The question before the first start of a company: its "Tak" can be pressed only after ten seconds, which it
// counts down, so that the warning is read. "Nie", Esc and the close box answer at once. DoModal answers IDOK
// for "Tak".
class CWizardWarningDlg : public CFlgDialog {
 public:
  static constexpr int kOdliczanie = 10;

  CWizardWarningDlg(TextView tekst, CWnd* parent);
  ~CWizardWarningDlg() override;

  ui::DialogTemplate Template() const override;
  // One second has passed.
  void Tick();

 protected:
  void OnInitDialog() override;

 private:
  void UpdateYes();

  CString tekst_;
  int odliczanie_ = kOdliczanie;
  ui::Timer timer_;
};
