#pragma once

#include <vector>

#include "module/host/scripts/object_impl.h"

// A script object that remembers its living children, so that one key gives one object. A child leaves the
// cache at its last release.
class QXAItemOwner : public IObjectImpl {
 public:
  HRESULT ReleaseChild(QXE::IObject* child) override;

 protected:
  // Becomes the item's owner.
  void AddItem(QXE::IObject* item);
  // The newest item with that id. Empty also for a Null or Empty id, which all unsaved items share.
  com::Ptr<QXE::IObject> FindItem(const Variant& id) const;
  // Disconnects all items.
  void ZwolnijElementy();

 private:
  std::vector<QXE::IObject*> items_;
};
