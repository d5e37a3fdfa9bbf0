#pragma once

#include <functional>

#include "platform/ui/window_handle.h"

// How the opening balance reaches its windows. Each runs modally and answers how it ended. The module's
// windows are in OknaBilansuOtwarcia() from the start, and tests may stand in for them; where one is
// missing, its function raises E_NOTIMPL.

class CCoBilansOtwarcia;
struct CPrzenoszenieBOKontekst;
struct IFlgInstance;
namespace BO {
class IHistBO;
}

struct WynikEdytoraBO {
  // IDOK or IDCANCEL.
  int result;
  // Whether the user changed positions; the correction records only what changed.
  bool positions_changed;
};

// How the transfer wizard ends when the user finished it.
inline constexpr int ID_WIZFINISH = 0x3025;

struct OknaBO {
  std::function<WynikEdytoraBO(CCoBilansOtwarcia& balance, HWND parent)> edytor;
  std::function<void(BO::IHistBO& history, HWND parent)> historia;
  // ID_WIZFINISH when the user finished the wizard.
  std::function<int(IFlgInstance* instance, CPrzenoszenieBOKontekst& context)> przenoszenie;
};

// The process's windows of the opening balance, for the module's windows to register and for tests to stand
// in for.
OknaBO& OknaBilansuOtwarcia();

WynikEdytoraBO RunBilansOtwarciaDlg(CCoBilansOtwarcia& balance, HWND parent);
void RunHistoriaDlg(BO::IHistBO& history, HWND parent);
int RunPrzenoszenieBODlg(IFlgInstance* instance, CPrzenoszenieBOKontekst& context);
