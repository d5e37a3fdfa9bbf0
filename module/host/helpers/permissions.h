#pragma once

#include "platform/tessaran/interfaces/instance.h"

// Questions to the host. A null instance raises E_POINTER.

// These answer the instance's check, and have it show a refusal over `parent`. A command that needs both
// asks for the access first.
HRESULT SprawdzUprawnienie(IFlgInstance* instance, LONG permission, HWND parent);
HRESULT SprawdzDostep(IFlgInstance* instance, LONG access, HWND parent);

// The one-bit code of the program that the module runs in (see kProductInterfaces); 0 for an unknown one.
LONG PodajKodProgramu(IUnknown* host);
