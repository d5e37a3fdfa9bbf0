#include "module/host/helpers/permissions.h"

#include "platform/tessaran/interfaces/markers.h"

HRESULT SprawdzUprawnienie(IFlgInstance* instance, LONG permission, HWND parent) {
  com::Require(instance, E_POINTER);
  const HRESULT hr = instance->CheckPermission(permission, nullptr);
  if (FAILED(hr)) com::Ignore(instance->ShowPermissionRefusal(permission, parent));
  return hr;
}

HRESULT SprawdzDostep(IFlgInstance* instance, LONG access, HWND parent) {
  com::Require(instance, E_POINTER);
  const HRESULT hr = instance->CheckAccess(access, nullptr);
  if (FAILED(hr)) com::Ignore(instance->ShowAccessRefusal(access, parent));
  return hr;
}

HRESULT WykonajDlaIdentyfikatorow(IFlgInstance* instance, std::span<const LONG> programs, LONG access,
                                  HWND owner) {
  com::Require(instance, E_POINTER);
  HRESULT hr = E_FAIL;
  for (const LONG program : programs) {
    hr = instance->CheckProgramAccess(program, access, nullptr);
    if (SUCCEEDED(hr)) break;
  }
  com::Ignore(FAILED(hr) ? instance->ShowProgramAccessRefusalList(programs, access, owner)
                         : instance->ConfirmProgramAccessList(programs, access, owner));
  return hr;
}

LONG PodajKodProgramu(IUnknown* host) {
  com::Require(host, E_POINTER);
  for (const ProductInterface& product : kProductInterfaces) {
    if (com::Supports(host, product.iid)) return product.code;
  }
  return 0;
}
