#include "module/host/entry/class_factory.h"

ULONG CFlgComClassFactory::AddRef() {
  const ULONG count = Object::AddRef();
  if (count == 2) _AtlModule.Lock();
  return count;
}

ULONG CFlgComClassFactory::Release() {
  const ULONG count = Object::Release();
  if (count == 1) _AtlModule.Unlock();
  return count;
}

HRESULT CFlgComClassFactory::CreateInstance(IUnknown* outer, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer && iid != IUnknown::kIid) return CLASS_E_NOAGGREGATION;
  return com::Guarded([&] { return Create(outer)->QueryInterface(iid, object); });
}

HRESULT CFlgComClassFactory::LockServer(bool lock) {
  lock ? _AtlModule.Lock() : _AtlModule.Unlock();
  return S_OK;
}
