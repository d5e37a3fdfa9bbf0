#pragma once

#include "platform/base/format.h"
#include "platform/tessaran/interfaces/instance.h"

// Messages through the instance, under the host's caption. A null instance raises E_POINTER.

// Shows the failure just returned, which uses its error information up, and answers it. The information text
// of `object`, if it is a data object and has one, is shown as details.
HRESULT ShowObjectMessages(IFlgInstance* instance, HWND owner, HRESULT hr, IUnknown* object = nullptr);

void PokazKomunikatOknu(IFlgInstance* instance, HWND owner, TextView text);

template <class... Args>
void PokazKomunikatOknuV(IFlgInstance* instance, HWND owner, TextView pattern, const Args&... args) {
  PokazKomunikatOknu(instance, owner, base::Format(pattern, args...));
}

// Answers the instance's access check. A refusal is explained by an icon at the control, which is also
// disabled when asked; otherwise such an icon is taken away.
HRESULT PokazOstrzezenieKontrolki(HWND control, IFlgInstance* instance, LONG access, bool disable);
