#pragma once

#include "module/api/scripting/dispinterfaces.h"
#include "module/host/entry/borvalin_module.h"
#include "platform/ado/ado.h"
#include "platform/com/member_table.h"

// The base of iterators: objects with `Liczba` that are their own enumerator. Each For Each starts anew.
class QXAIterator : private ModuleLock, public com::Dispatched<com::Implements<QXA::Iterator, IEnumVARIANT>> {
 public:
  HRESULT Clone(com::Ptr<IEnumVARIANT>* /*copy*/) override { return E_NOTIMPL; }
  const com::MemberTable& Members() const override;

 protected:
  virtual LONG Liczba() = 0;
};

// The values of one column of a recordset, under its filter and sort. It walks a copy, so the recordset does
// not move, and the rows that a script changes on its way are met once.
class QXAIteratorRS : public QXAIterator {
 public:
  // A null or closed recordset has no rows. `column` is a name or a position; an unknown one is raised.
  QXAIteratorRS(_Recordset* rows, const Variant& column);

  HRESULT Next(Variant* item) override;
  HRESULT Skip(ULONG count) override;
  HRESULT Reset() override;

 protected:
  LONG Liczba() override { return rows_ ? rows_->GetRecordCount() : 0; }

 private:
  _RecordsetPtr rows_;
  FieldPtr field_;
};
