// Correcting an approved balance, and the hook through which every edit of the balance runs.

#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/host/reporting/report_error.h"
#include "module/host/svc_app.h"
#include "module/openingbalance/dialogs.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kTytul = L"Bilans otwarcia";

}  // namespace

HRESULT CCoBilansOtwarcia::Koryguj(IUnknown* window, IUnknown* instance) {
  return com::Guarded([&] {
    tryb_ = Tryb::kKorekta;
    UseFactory(instance);
    com::Check(CheckRight(GetInstance(), kRightBOKorekta, IBilansOtwarcia::kIid));
    OdswiezRokGdyNieznany();
    TakeParentWindow(window, false);
    const HRESULT fetched = Fetch(factory(), Variant(year_id_));
    if (fetched == kErrObjectNotFound)
      return MapDbError(GetCLSID(), IBilansOtwarcia::kIid, kErrBrakBilansuOtwarcia);
    com::Check(fetched);
    if (CzyRokZamkniety()) return ReportError(GetCLSID(), IBilansOtwarcia::kIid, kErrYearClosed);
    if (!IsApproved()) {
      com::Check(InstanceOf(factory())->ShowMessage(
          kTytul, L"Bilans otwarcia nie został jeszcze zatwierdzony.", okno_));
      return S_FALSE;
    }
    if (CFlgSvcApp::DoMessageBox(L"Bilans otwarcia jest już zatwierdzony. Czy chcesz go skorygować?",
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, okno_) != IDYES) {
      return S_FALSE;
    }
    const HRESULT edited = [&] {
      w_korekcie_ = true;
      const base::ScopeExit closed([this] { w_korekcie_ = false; });
      return Edit(com::Query<IFlgWnd>(window), com::Query<IFlgInstance>(instance));
    }();
    // The editor's saves have recorded the correction with its positions.
    if (edited == S_OK && tryb_ == Tryb::kKorekta && skorygowany_) return S_OK;
    tryb_ = Tryb::kBrak;
    return edited;
  });
}

int CCoBilansOtwarcia::Edit(CWnd* parent) {
  const Autor author = BiezacyUzytkownikICzas();
  if (tryb_ == Tryb::kBrak) tryb_ = Tryb::kWprowadzanie;
  switch (tryb_) {
    case Tryb::kZatwierdzanie:
      OznaczZatwierdzony(author);
      ZapiszZmiane(kZatwierdzenieBO, author);
      com::Check(Update());
      return IDOK;
    case Tryb::kPrzenoszenie:
      if (const HRESULT hr = PrzeniesBilansZamkniecia(); FAILED(hr) && hr != kErrBOPrzeniesienieZakonczone) {
        com::Raise(hr);
      }
      return IDOK;
    default:
      return RunEditor(parent);
  }
}

int CCoBilansOtwarcia::RunEditor(CWnd* parent) {
  const WynikEdytoraBO outcome = RunBilansOtwarciaDlg(*this, parent);
  if (outcome.result == IDCANCEL && nowy_bilans_ && tryb_ == Tryb::kWprowadzanie) DeleteAbandonedBalance();
  // Once saved from the editor the balance is no longer one that cancelling should take away.
  if (outcome.result == IDOK) nowy_bilans_ = false;
  if (tryb_ == Tryb::kKorekta && outcome.result == IDOK) skorygowany_ = outcome.positions_changed;
  return outcome.result;
}

// Its positions and settlement documents were never saved: only its header and its creation were.
void CCoBilansOtwarcia::DeleteAbandonedBalance() {
  com::Ignore(com::Guarded([this] {
    OdswiezRokGdyNieznany();
    const _ConnectionPtr connection = ActiveConnection(factory());
    Execute(connection, L"DELETE FROM dkr_BilansOtwarciaZmiana WHERE boz_IdBO=%ld", year_id_);
    Execute(connection, L"DELETE FROM dkr_BilansOtwarcia WHERE bo_Id=%ld", year_id_);
    nowy_bilans_ = false;
  }));
}

HRESULT CCoBilansOtwarcia::SprawdzMozliwoscZmian(IUnknown* instance) {
  return com::Guarded([&] {
    com::Check(OtworzLubUtworz(com::Query<IFlgDataFactory>(instance)));
    if (IsApproved()) return kErrBilansOtwarciaZatwierdzony;
    return CzyRokZamkniety() ? kErrYearClosed : S_OK;
  });
}
