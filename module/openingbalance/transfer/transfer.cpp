// Carrying the previous year's closing balance over: the run that the wizard's progress page starts.

#include "module/openingbalance/object/bilans_otwarcia.h"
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

// The wizard and the engine of the transfer come in with the transfer itself; until then both refuse.
HRESULT CCoBilansOtwarcia::Importuj(IUnknown* /*instance*/) {
  return com::Fail(E_NOTIMPL, L"Przenoszenie bilansu zamknięcia nie jest dostępne w tym programie.");
}

HRESULT CCoBilansOtwarcia::PrzeniesBilansZamkniecia() {
  return com::Fail(E_NOTIMPL, L"Przenoszenie bilansu zamknięcia nie jest dostępne w tym programie.");
}
