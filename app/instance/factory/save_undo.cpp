#include "app/instance/factory/save_undo.h"

namespace app {

SaveUndo::SaveUndo(const ObjectParts& parts) : object_(parts.object()), context_(parts.Context()) {
  parts_.reserve(parts.size());
  values_.reserve(parts.size());
}

void SaveUndo::FinalConstruct() { com::Check(com::Demand<IStateChangeObservable>(&object_)->Advise(this)); }

void SaveUndo::Remember(LONG part, _Recordset* rs) {
  _RecordsetPtr as_loaded;
  com::Check(object_.GetDataRaw(part, &as_loaded));
  parts_.push_back({part, rs, rs->GetRows().Save(), std::move(as_loaded)});
}

void SaveUndo::RememberValue(_Recordset* rs, ado::RowId row, LONG column, Variant earlier) {
  values_.push_back({rs, row, column, std::move(earlier)});
}

void SaveUndo::Dismiss() {
  const com::Ptr<SaveUndo> keep_alive = this;
  com::Check(com::Demand<IStateChangeObservable>(&object_)->Unadvise(this));
}

void SaveUndo::AwaitEnd(_Connection* connection) {
  connection_ = connection;
  fate_ = connection->GetSession().WatchFate();
}

HRESULT SaveUndo::OnSaving() {
  if (connection_ && (connection_->GetSession().WatchFate() == fate_ || *fate_ == tsql::Fate::kPending))
    return S_OK;
  return OnCommitted();
}

// The first that this hears is its own save's.
HRESULT SaveUndo::OnSaved() {
  saved_ = true;
  return S_OK;
}

HRESULT SaveUndo::OnCommitted() {
  return com::Guarded([this] { Dismiss(); });
}

HRESULT SaveUndo::OnRolledBack() {
  // A later save that failed in the same transaction tells of a rollback that has not come: the transaction
  // goes on, and with it what this save wrote.
  if (saved_ && fate_ && *fate_ == tsql::Fate::kPending) return S_OK;
  return com::Guarded([this] {
    for (const Part& part : parts_) {
      part.rs->GetRows().Restore(part.rows);
      com::Check(object_.SetDataRaw(part.number, part.as_loaded));
    }
    for (auto value = values_.rbegin(); value != values_.rend(); ++value)
      value->rs->GetRows().PutBack(value->row, value->column, std::move(value->earlier));
    com::Check(object_.SetCtx(context_));
    Dismiss();
  });
}

}  // namespace app
