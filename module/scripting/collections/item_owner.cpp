#include "module/scripting/collections/item_owner.h"

HRESULT QXAItemOwner::ReleaseChild(QXE::IObject* child) {
  std::erase(items_, child);
  return IObjectImpl::ReleaseChild(child);
}

void QXAItemOwner::AddItem(QXE::IObject* item) {
  com::Check(AttachChild(item));
  items_.push_back(item);
}

com::Ptr<QXE::IObject> QXAItemOwner::FindItem(const Variant& id) const {
  if (id.IsNullOrEmpty()) return nullptr;
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    Variant item_id;
    if (SUCCEEDED((*item)->GetId(&item_id)) && item_id == id) return *item;
  }
  return nullptr;
}

void QXAItemOwner::ZwolnijElementy() {
  // The items may hold the last references to their owner.
  const com::Ptr<QXE::IObject> alive(this);
  for (const auto& item : std::vector<com::Ptr<QXE::IObject>>(items_.begin(), items_.end())) {
    com::Check(item->Disconnect());
  }
}
