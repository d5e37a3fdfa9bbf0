#pragma once

#include "platform/tessaran/interfaces/instance.h"

// Questions to the host. A null instance raises E_POINTER.

// These answer the instance's check, and have it show a refusal over `parent`. A command that needs both
// asks for the access first.
HRESULT SprawdzUprawnienie(IFlgInstance* instance, LONG permission, HWND parent);
HRESULT SprawdzDostep(IFlgInstance* instance, LONG access, HWND parent);
// The same for a feature that any one of the programs may have. With no programs it is refused with E_FAIL.
HRESULT WykonajDlaIdentyfikatorow(IFlgInstance* instance, std::span<const LONG> programs, LONG access,
                                  HWND owner);

// The one-bit code of the program that the module runs in (see kProductInterfaces); 0 for an unknown one.
LONG PodajKodProgramu(IUnknown* host);
