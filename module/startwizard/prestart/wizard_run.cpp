#include "module/resources/start_wizard.h"
#include "module/startwizard/prestart/warning_dlg.h"
#include "module/startwizard/wizard_dlg.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LONG kSzef = 1;
constexpr LONG kKadryPelne = 2;

constexpr TextView kOstrzezenie =
    L"UWAGA!\n\nTo jest pierwsze uruchomienie Kalveroa QX. Oznacza to, że na wybranym podmiocie:\n- nie "
    L"będzie "
    L"możliwe uruchomienie Tovranda QX\n- nie będzie możliwe przeniesienie danych z Kalveroa 3 i Kalveroa "
    L"dla "
    L"Windows\n\nCzy na pewno chcesz kontynuować?";
constexpr TextView kKadry =
    L"UWAGA!\n\nNa wybranym podmiocie pracuje już Pelvanik QX.\nOznacza to, że nie będzie możliwe "
    L"uruchomienie "
    L"mikroPelvanika QX.\n\nCzy na pewno chcesz kontynuować?";

}  // namespace

bool CWizardDlg::CzyTrybBezKontroli() {
  if (!bez_kontroli_) {
    LONG mode = kSessionModeNormal;
    com::Check(com::Demand<IFlgSessionInfo>(instance())->GetSessionMode(&mode));
    bez_kontroli_ = mode == kSessionModeUnchecked;
  }
  return *bez_kontroli_;
}

// Only the main user may set a company up, and only once warned of what it settles. Nothing of the sheet is
// seen before.
HRESULT CWizardDlg::Run() {
  return com::Guarded([&] {
    if (!sprawdzony_) {
      if (IsWindow()) ShowWindow(false);
      if (!CzyTrybBezKontroli()) {
        if (const HRESULT hr = SprawdzPrzedStartem(); hr != S_OK) return hr;
      }
      sprawdzony_ = true;
    }
    return CFlgWizardDlg::Run();
  });
}

HRESULT CWizardDlg::SprawdzPrzedStartem() {
  return com::Guarded([&] {
    LONG user = kNoId;
    com::Check(com::Demand<IFlgSessionInfo>(instance())->GetUserId(&user));
    if (user != kSzef) {
      ui::ShowMessage({.caption = L"Kalvero QX",
                       .text = L"Pierwsze uruchomienie programu wymaga zalogowania na konto Szefa.",
                       .style = MB_OK | MB_ICONEXCLAMATION});
      return E_FAIL;
    }
    if (CWizardWarningDlg(kOstrzezenie, nullptr).DoModal() != IDOK) return E_FAIL;
    com::Require(m_spConnection, E_POINTER);
    const Variant kadry = SelectValue(m_spConnection.get(), L"SELECT pd_TypKadr FROM pd__Podmiot");
    com::Require(!kadry.IsNullOrEmpty(), kErrObjectNotFound);
    if (kadry.ToLong() == kKadryPelne &&
        ui::ShowMessage({.caption = L"Kalvero QX",
                         .text = CString(kKadry),
                         .style = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2}) != IDYES) {
      return E_FAIL;
    }
    return S_OK;
  });
}
