#pragma once

#include "module/scripting/collections/item_owner.h"

// The base of script collections: `Element`, `Liczba` and For Each, over a recordset with one row for each
// item. The hooks raise their failures.
class _KolekcjaImpl : public QXAItemOwner {
 public:
  // Counts from 1. Null for an item that is gone.
  virtual com::Ptr<IDispatch> Element(LONG index) = 0;
  virtual LONG Liczba() { return GetRecordset()->GetRecordCount(); }
  virtual _RecordsetPtr GetRecordset() = 0;
  // For a walk over the items: until it is let go, the walk reads one snapshot of the database.
  std::shared_ptr<void> HoldSnapshot();
  // For a walk in a snapshot: until it is let go, the items may fetch their rows from what the collection
  // has read in it. None by default.
  virtual std::shared_ptr<void> OfferRows() { return nullptr; }

  // Disconnects the items first.
  HRESULT Disconnect() override;
  const com::MemberTable& Members() const override;
};
