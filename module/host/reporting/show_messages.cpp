#include "module/host/reporting/show_messages.h"

#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/reporting/error_info.h"
#include "platform/tessaran/reporting/info_icon.h"

namespace {

CString CaptionOf(IFlgInstance* instance) {
  com::Require(instance, E_POINTER);
  CString caption;
  if (const auto title = com::Query<IFlgTitle>(instance)) com::Ignore(title->GetTitle(0, &caption));
  return caption;
}

}  // namespace

HRESULT ShowObjectMessages(IFlgInstance* instance, HWND owner, HRESULT hr, IUnknown* object) {
  const CGetErrorInfo error(hr);
  // Left in place, it would also describe the next failure of this code that brings no text.
  com::GetErrorInfo();
  const CString caption = CaptionOf(instance);
  CString details;
  if (const auto item = com::Query<IFlgItem>(object)) com::Ignore(item->GetInfoText(&details));
  com::Ignore(details.empty()
                  ? instance->ShowMessage(caption, error.Description(), owner)
                  : instance->ShowMessageWithDetails(caption, error.Description(), details, owner));
  return hr;
}

void PokazKomunikatOknu(IFlgInstance* instance, HWND owner, TextView text) {
  const CString caption = CaptionOf(instance);
  com::Ignore(instance->ShowMessage(caption, text, owner));
}

HRESULT PokazOstrzezenieKontrolki(HWND control, IFlgInstance* instance, LONG access, bool disable) {
  com::Require(instance, E_POINTER);
  CString reason;
  const HRESULT hr = instance->CheckAccess(access, &reason);
  if (SUCCEEDED(hr)) {
    HideInfoIcon(control);
  } else {
    if (disable && control) control->EnableWindow(false);
    ShowInfoIcon(control, L"Uwaga!", reason);
  }
  return hr;
}
