#include "module/startwizard/prestart/warning_dlg.h"

#include "module/resources/start_wizard.h"
#include "platform/base/format.h"

CWizardWarningDlg::CWizardWarningDlg(TextView tekst, CWnd* parent)
    : CFlgDialog(kDialogOstrzezenie, parent), tekst_(tekst) {
  SetAsksBeforeDiscarding(false);
}

CWizardWarningDlg::~CWizardWarningDlg() { DestroyWindow(); }

ui::DialogTemplate CWizardWarningDlg::Template() const {
  return {.caption = L"Kalvero QX",
          .body = ui::Notice(kControlOstrzezenieTekst, ui::Severity::kWarning).Width(60).Grow(),
          .buttons = {ui::Button(IDOK, L"Tak"), ui::Button(IDCANCEL, L"Nie")}};
}

void CWizardWarningDlg::OnInitDialog() {
  CFlgDialog::OnInitDialog();
  Get<CWnd>(kControlOstrzezenieTekst).SetWindowText(tekst_);
  UpdateYes();
  OnMessage(kMsgOdliczanie, [this](const ui::MessageArgs&) {
    Tick();
    return 0;
  });
  timer_.Start(std::chrono::seconds(1), [this] { SendMessage(kMsgOdliczanie); });
}

void CWizardWarningDlg::Tick() {
  if (odliczanie_ > 0) --odliczanie_;
  UpdateYes();
}

void CWizardWarningDlg::UpdateYes() {
  CWnd& yes = Get<CWnd>(IDOK);
  yes.SetWindowText(odliczanie_ > 0 ? base::Format(L"Tak (%d)", odliczanie_) : CString(L"Tak"));
  yes.EnableWindow(odliczanie_ == 0);
  if (odliczanie_ == 0) yes.SetFocus();
}
