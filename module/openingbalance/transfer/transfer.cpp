// Carrying the previous year's closing balance over: the run that the wizard's progress page starts.

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/openingbalance/transfer/transfer_run.h"
#include "platform/base/scope_exit.h"

HRESULT CCoBilansOtwarcia::Przenies() {
  tryb_ = Tryb::kPrzenoszenie;
  const base::ScopeExit idle([this] { tryb_ = Tryb::kBrak; });
  FireStart(L"Przenoszenie bilansu zamknięcia...");
  const HRESULT hr = Edit(nullptr, GetInstance());
  FireFinish(hr == S_OK ? L"Proces przenoszenia zakończony poprawnie."
                        : L"Proces przenoszenia zakończony niepoprawnie.");
  return hr;
}

HRESULT CCoBilansOtwarcia::PrzeniesBilansZamkniecia() {
  return com::Guarded([this] { return CPrzebiegPrzeniesienia(*this).Run(); });
}

void CCoBilansOtwarcia::WyczyscRaportPrzeniesienia() {
  com::Check(UtworzRaportPrzeniesienia());
  if (raport_->IsOpen()) raport_->Close();
  raport_->OpenFabricated();
}
