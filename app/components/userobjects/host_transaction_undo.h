#pragma once

#include <vector>

#include "app/components/userobjects/user_object.h"
#include "platform/ado/row_store.h"
#include "platform/tsql/session.h"

namespace app {

// What a user-defined object was before it saved inside its host's transaction. It waits among the host's
// observers: a rollback of the host puts the object back, so that saving the host again saves it again; any
// other end forgets it. Where the host saved inside a transaction of its caller's, such as a script's, and
// that transaction is rolled back, the object's script object goes too: the host reads its objects anew, and
// the script is to get them anew. The host owns the object, which owns this, so the host is only pointed at.
class HostTransactionUndo : public com::Implements<IStateChangeObserver> {
 public:
  // Remembers the object's state, its rows and the rows of its positions. `host` is the object's host.
  HostTransactionUndo(FoObject& object, IFlgItem* host, std::vector<_RecordsetPtr> position_rows);

  // Stops waiting.
  void Dismiss();

  HRESULT OnSaving() override { return S_OK; }
  HRESULT OnSaved() override;
  HRESULT OnDeleted() override { return S_OK; }
  HRESULT OnCommitted() override;
  HRESULT OnRolledBack() override;

 private:
  struct Rows {
    _RecordsetPtr rs;
    ado::RowStore::SavePoint point;
  };

  void FinalConstruct() override;

  com::Weak<FoObject> object_;
  com::Weak<IStateChangeObservable> host_;
  ObjectState state_;
  Variant id_;
  Rows row_;
  _RecordsetPtr as_loaded_;
  std::vector<Rows> positions_;
  bool waiting_ = false;
  // The fate of the caller's transaction that the host saved in; null where the host had its own.
  std::shared_ptr<const tsql::Fate> outer_fate_;
  // The host's save that made this has written all that it writes.
  bool saved_ = false;
};

}  // namespace app
