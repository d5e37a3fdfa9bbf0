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

LONG PodajKodProgramu(IUnknown* host) {
  com::Require(host, E_POINTER);
  for (const ProductInterface& product : kProductInterfaces) {
    if (com::Supports(host, product.iid)) return product.code;
  }
  return 0;
}
