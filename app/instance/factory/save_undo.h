#pragma once

#include <memory>
#include <vector>

#include "app/instance/factory/object_parts.h"
#include "platform/ado/row_store.h"
#include "platform/com/object.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tsql/session.h"

namespace app {

// Remembers an object as it was before its rows were written. Only the object knows how its transaction ends,
// so this waits among its observers: a rollback puts the object back, and any other end just dismisses it.
class SaveUndo : public com::Implements<IStateChangeObserver> {
 public:
  explicit SaveUndo(const ObjectParts& parts);

  void Remember(LONG part, _Recordset* rs);
  // A value that the save replaced before it remembered the rows, to put back after them. Keys are given
  // before the rows are remembered, so that the rows need not be copied for the change.
  void RememberValue(_Recordset* rs, ado::RowId row, LONG column, Variant earlier);
  void Dismiss();
  // The rows are written in a transaction that goes on after the save; a rollback of it puts the object back
  // to before this save also when the object is saved again in it.
  void AwaitEnd(_Connection* connection);

  // The next save has begun: in the same work of the transaction, or in a savepoint made in it since, this
  // one is still to be undone; otherwise its end has come without word.
  HRESULT OnSaving() override;
  HRESULT OnSaved() override;
  HRESULT OnDeleted() override { return S_OK; }
  HRESULT OnCommitted() override;
  HRESULT OnRolledBack() override;

 private:
  struct Part {
    LONG number;
    _RecordsetPtr rs;
    ado::RowStore::SavePoint rows;
    _RecordsetPtr as_loaded;
  };

  void FinalConstruct() override;

  struct Value {
    _RecordsetPtr rs;
    ado::RowId row;
    LONG column;
    Variant earlier;
  };

  // Not counted: the object holds this.
  IFlgDataSetup& object_;
  Variant context_;
  std::vector<Part> parts_;
  std::vector<Value> values_;
  _ConnectionPtr connection_;
  std::shared_ptr<const tsql::Fate> fate_;
  // The save that made this has written all that it writes.
  bool saved_ = false;
};

}  // namespace app
