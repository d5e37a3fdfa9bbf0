#include "app/components/userobjects/host_transaction_undo.h"

#include "platform/tessaran/instance.h"

namespace app {

HostTransactionUndo::HostTransactionUndo(FoObject& object, IFlgItem* host,
                                         std::vector<_RecordsetPtr> position_rows)
    : object_(&object),
      host_(com::Query<IStateChangeObservable>(host)),
      state_(object.state()),
      id_(object.id()) {
  const _RecordsetPtr row = object.GetRecordset();
  row_ = {row, row->GetRows().Save()};
  as_loaded_ = object.GetDataRaw();
  for (const _RecordsetPtr& rows : position_rows) positions_.push_back({rows, rows->GetRows().Save()});
  const auto* saving = dynamic_cast<const CComFlgObject*>(host);
  if (saving && !saving->uses_transaction())
    outer_fate_ = ActiveConnection(object.factory())->GetSession().WatchFate();
}

void HostTransactionUndo::FinalConstruct() {
  const com::Ptr<IStateChangeObservable> host = host_.Lock();
  if (!host) return;
  com::Check(host->Advise(this));
  waiting_ = true;
}

void HostTransactionUndo::Dismiss() {
  if (!waiting_) return;
  waiting_ = false;
  const com::Ptr<HostTransactionUndo> keep_alive = this;
  if (const com::Ptr<IStateChangeObservable> host = host_.Lock()) com::Ignore(host->Unadvise(this));
}

// The first that this hears is its host's save's.
HRESULT HostTransactionUndo::OnSaved() {
  saved_ = true;
  return S_OK;
}

HRESULT HostTransactionUndo::OnCommitted() {
  Dismiss();
  return S_OK;
}

HRESULT HostTransactionUndo::OnRolledBack() {
  // A later save of the host that failed in the same transaction tells of a rollback that has not come: the
  // transaction goes on, and with it what the object saved.
  if (saved_ && outer_fate_ && *outer_fate_ == tsql::Fate::kPending) return S_OK;
  const HRESULT hr = com::Guarded([this] {
    const com::Ptr<FoObject> object = object_.Lock();
    if (!object) return;
    row_.rs->GetRows().Restore(row_.point);
    com::Check(object->SetDataRaw(CFlgDataSets::kMainPart, as_loaded_));
    for (const Rows& rows : positions_) rows.rs->GetRows().Restore(rows.point);
    object->set_id(id_);
    com::Check(object->SetCtx(id_));
    object->set_state(state_);
    if (outer_fate_ && *outer_fate_ == tsql::Fate::kRolledBack) object->LetScriptObjectGo();
  });
  Dismiss();
  return hr;
}

}  // namespace app
