#include "module/scripting/collections/object_manager.h"

#include "module/scripting/collections/object_key.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/item.h"

namespace {

com::Ptr<IFlgItem> DataObjectOf(QXE::IObject* item) {
  com::Ptr<IUnknown> data_object;
  com::Check(item->GetInnerObject(&data_object));
  return com::Demand<IFlgItem>(data_object);
}

}  // namespace

Variant QXAObjectManager::KeyToId(const Variant& key) {
  return QXAKluczObiektu(managed_.text_lookup, GetConnection(), managed_.id_column, managed_.table)
      .PodajId(key);
}

HRESULT QXAObjectManager::ResolveId(const Variant& key, Variant* id) {
  if (!id) return E_POINTER;
  if (key.IsMissing()) return E_INVALIDARG;
  return com::Guarded([&] { *id = KeyToId(key.Target()); });
}

HRESULT QXAObjectManager::LoadObject(const Variant& key, com::Ptr<IDispatch>* object) {
  if (!object) return E_POINTER;
  return com::Guarded([&] {
    Variant id;
    com::Check(ResolveId(key, &id));
    com::Ptr<QXE::IObject> item = FindItem(id);
    if (!item) {
      item = com::Create<QXE::IObject>(managed_.item_class);
      com::Check(DataObjectOf(item)->Fetch(GetDataFactory(), id));
      AddItem(item);
    }
    *object = com::Demand<IDispatch>(item);
  });
}

HRESULT QXAObjectManager::CreateObject(const Variant& parameters, com::Ptr<IDispatch>* object) {
  if (!object) return E_POINTER;
  return com::Guarded([&] {
    const auto item = com::Create<QXE::IObject>(managed_.item_class);
    com::Check(DataObjectOf(item)->New(GetDataFactory(), parameters));
    AddItem(item);
    *object = com::Demand<IDispatch>(item);
  });
}

const com::MemberTable& QXAObjectManager::Members() const {
  static const com::MemberTable table(QXAItemOwner::Members(),
                                      {
                                          com::Get(L"ElementWgKlucza", &QXAObjectManager::LoadObject),
                                          com::Method(L"Istnieje",
                                                      [](QXAObjectManager& self, const Variant& key) {
                                                        Variant id;
                                                        com::Check(self.ResolveId(key, &id));
                                                        return !id.IsNullOrEmpty();
                                                      }),
                                      });
  return table;
}
