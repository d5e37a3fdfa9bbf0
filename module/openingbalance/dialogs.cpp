#include "module/openingbalance/dialogs.h"

#include "platform/com/error.h"

namespace {

template <class Window>
const Window& Registered(const Window& window) {
  if (!window) throw _com_error(E_NOTIMPL, L"To okno bilansu otwarcia nie jest dostępne w tym programie.");
  return window;
}

}  // namespace

OknaBO& OknaBilansuOtwarcia() {
  static OknaBO windows;
  return windows;
}

WynikEdytoraBO RunBilansOtwarciaDlg(CCoBilansOtwarcia& balance, HWND parent) {
  return Registered(OknaBilansuOtwarcia().edytor)(balance, parent);
}

void RunHistoriaDlg(BO::IHistBO& history, HWND parent) {
  Registered(OknaBilansuOtwarcia().historia)(history, parent);
}

int RunPrzenoszenieBODlg(IFlgInstance* instance, CPrzenoszenieBOKontekst& context) {
  return Registered(OknaBilansuOtwarcia().przenoszenie)(instance, context);
}
