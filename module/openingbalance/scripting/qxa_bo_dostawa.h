#pragma once

#include "module/host/scripts/object_impl.h"
#include "module/openingbalance/scripting/position_view.h"

// One currency batch of a position as scripts see it: a row of the balance's batches, found by its bookmark
// in the collection's recordset. Changes stay in the balance until it is saved; while exchange differences
// are recorded for the account, none is allowed.
class CQXABODostawa : public _QXAImpl<QXA::BODostawa> {
 public:
  CQXABODostawa(PozycjaBilansu position, _RecordsetPtr rows, Variant bookmark)
      : position_(std::move(position)), rows_(std::move(rows)), bookmark_(std::move(bookmark)) {}

  // The bookmark.
  HRESULT GetId(Variant* id) override { return com::Store(id, bookmark_); }
  const com::MemberTable& Members() const override;

  // Deletes the row and leaves the collection.
  void Usun();

 private:
  Variant Read(TextView column, VARTYPE type);
  void Write(TextView column, const Variant& value);

  PozycjaBilansu position_;
  _RecordsetPtr rows_;
  Variant bookmark_;
};
