// The opening balance reaches its windows through OknaBilansuOtwarcia(); here they take their places.

#include "module/openingbalance/dialogs.h"
#include "module/openingbalance/windows/editor/bilans_otwarcia_dlg.h"
#include "module/openingbalance/windows/history/historia_dlg.h"
#include "module/openingbalance/windows/transfer/przenoszenie_bo_dlg.h"

void ZarejestrujOknaBilansuOtwarcia() {
  OknaBO& windows = OknaBilansuOtwarcia();
  windows.edytor = [](CCoBilansOtwarcia& balance, HWND parent) {
    CBilansOtwarciaDlg dialog(balance, parent);
    const int result = dialog.DoModal();
    return WynikEdytoraBO{result, dialog.PozycjeZmienione()};
  };
  windows.historia = [](BO::IHistBO& history, HWND parent) { RunHistoriaBODlg(history, parent); };
  windows.przenoszenie = RunPrzenoszenieBOWizard;
}

namespace {

// The loaded module has its windows from the start.
[[maybe_unused]] const bool kRegistered = (ZarejestrujOknaBilansuOtwarcia(), true);

}  // namespace
