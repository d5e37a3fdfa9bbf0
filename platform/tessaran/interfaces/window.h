#pragma once

#include "platform/com/unknown.h"
#include "platform/ui/window_handle.h"

struct IOleWindow : com::Interface<"{00000114-0000-0000-C000-000000000046}"> {
  // Null while the object shows no window.
  virtual HRESULT GetWindow(HWND* window) = 0;
  virtual HRESULT ContextSensitiveHelp(bool /*enter*/) { return E_NOTIMPL; }
};

// Anything that can be the parent of a framework window.
struct IFlgWnd : com::Interface<"{CECB0848-1B7A-4F5A-ADFA-B6979F584D13}", IOleWindow> {};

// A component that can be shown inside another window.
struct IFlgControl : com::Interface<"{EC7DBE9A-76EF-453F-83F3-E4BD51AE7960}"> {
  // Creates the window, which the caller then places in `parent` and destroys with it. The object behind the
  // handle belongs to the component.
  virtual HRESULT CreateControlWindow(HWND parent, HWND* window) = 0;
};

// The window of `source`; null when there is no source or it gives none.
inline HWND WindowOf(IOleWindow* source) {
  HWND window = nullptr;
  return source && SUCCEEDED(source->GetWindow(&window)) ? window : nullptr;
}
