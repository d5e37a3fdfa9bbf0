#include "module/host/entry/borvalin_module.h"

#include <algorithm>

#include "module/host/entry/object_map.h"
#include "platform/com/activation/server_library.h"

CBorvalinModule _AtlModule;

HRESULT CBorvalinModule::GetClassObject(const CLSID& clsid, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const auto entry = std::ranges::find(ObjectMap(), clsid, &ObjectMapEntry::clsid);
  if (entry == ObjectMap().end()) return CLASS_E_CLASSNOTAVAILABLE;
  return com::Guarded([&] {
    com::Ptr<IClassFactory>& factory = factories_[clsid];
    if (!factory) factory = entry->make_factory(entry->creator);
    return factory->QueryInterface(iid, object) == S_OK ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
  });
}

HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
  return _AtlModule.GetClassObject(clsid, iid, object);
}

HRESULT DllCanUnloadNow() { return _AtlModule.GetLockCount() < 1 ? S_OK : S_FALSE; }

void BorvalinModule(CBorvalinModule** module) {
  if (module) *module = &_AtlModule;
}
