#pragma once

#include "module/scripting/collections/item_owner.h"

// What a manager says of the objects that it hands out.
struct ManagedClass {
  // The script object's class, whose instances carry their data object.
  CLSID item_class;
  // See QXAKluczObiektu.
  TextView text_lookup;
  TextView id_column;
  TextView table;
};

// The base of managers, with the members `ElementWgKlucza` and `Istnieje`. It owns what it hands out. Members
// that do not answer an HRESULT raise their failures.
class QXAObjectManager : public com::Extends<QXAItemOwner, QXE::IObjectManager> {
 public:
  HRESULT LoadObject(const Variant& key, com::Ptr<IDispatch>* object) override;
  HRESULT CreateObject(const Variant& parameters, com::Ptr<IDispatch>* object) override;
  HRESULT ResolveId(const Variant& key, Variant* id) override;
  const com::MemberTable& Members() const override;

 protected:
  explicit QXAObjectManager(const ManagedClass& managed) : managed_(managed) {}

  virtual Variant KeyToId(const Variant& key);

 private:
  ManagedClass managed_;
};
