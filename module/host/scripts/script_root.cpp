#include "module/host/scripts/script_root.h"

com::Ptr<QXE::IObject> FindScriptRoot(IFlgInstance* instance) {
  com::Require(instance, E_POINTER);
  com::Ptr<IUnknown> root;
  if (FAILED(instance->GetScriptRoot(&root)) || !com::Query<QXE::IScriptRoot>(root)) return nullptr;
  auto owner = com::Query<QXE::IObject>(root);
  com::Require(owner, E_POINTER);
  return owner;
}
