#include "platform/ado/errors.h"
#include "platform/ado/recordset/recordset.h"
#include "platform/ado/row_writer.h"
#include "platform/base/scope_exit.h"

namespace ado {

bool Recordset::IsUpdatable(LONG index) {
  return source_.lock != adLockReadOnly && !GetRows().columns().at(index).identity;
}

void Recordset::PutValue(TextView name, const Variant& value) {
  PutValue(GetRows().ColumnIndex(name), value);
}

void Recordset::PutValue(LONG index, const Variant& value) {
  // Most values go to the current row while it is being edited, and are put by the hundred thousand: that
  // row exists while the edit lasts, as RowChanged ends the edit where its row goes.
  const RowId row =
      edit_ && cursor_->HasCurrent() && cursor_->current() == edit_->row && source_.lock != adLockReadOnly
          ? PutValueOfEdit(index, value)
          : PutValueStartingEdit(index, value);
  // Mostly in a recordset without clones that nobody listens to.
  if (rows_->observers().size() > 1 || HasSinks()) AnnounceField(row, index);
}

RowId Recordset::PutValueOfEdit(LONG index, const Variant& value) {
  rows_->SetValue(edit_->before, index, value);
  return edit_->row;
}

RowId Recordset::PutValueStartingEdit(LONG index, const Variant& value) {
  RequireUpdatable();
  const RowId row = CurrentRow();
  if ((!edit_ || edit_->row != row) && !rows_->Exists(row)) Refuse(DB_E_DELETEDROW);
  const bool starts_edit = !edit_;
  if (starts_edit) {
    edit_ = {.mode = adEditInProgress, .row = row, .before = rows_->StartEdit(row)};
    cursor_->Hold(row);
  }
  base::ScopeExit refused([&] {
    if (starts_edit) EndEdit();
  });
  if (edit_->row == row) {
    rows_->SetValue(edit_->before, index, value);
  } else {
    rows_->SetValue(row, index, value);
  }
  refused.Dismiss();
  return row;
}

void Recordset::AddNew() {
  RequireUpdatable();
  Update();
  Cursor& cursor = OpenCursor();
  const RowId row = rows_->size();
  edit_ = {.mode = adEditAdd, .row = row, .before = RowStore::RowEdit(row)};
  if (cursor.HasCurrent()) edit_->left_row = cursor.current();
  cursor.Hold(row);
  rows_->Add();
  cursor.AppendHeld();
  AnnounceRecord(adRsnAddNew);
  AnnounceMove();
}

void Recordset::Update() {
  if (!IsOpen()) Refuse(adErrObjectClosed);
  if (!edit_) return;
  if (WritesAtOnce()) {
    const RowId row = edit_->row;
    Write({&row, 1});
    rows_->AcceptChanges(row);
  }
  EndEdit();
  AnnounceRecord(adRsnUpdate);
}

void Recordset::CancelUpdate() {
  if (!IsOpen()) Refuse(adErrObjectClosed);
  if (!edit_) return;
  Edit edit = std::move(*edit_);
  rows_->CancelEdit(edit.before);
  EndEdit();
  if (edit.mode == adEditInProgress) return AnnounceRecord(adRsnUndoUpdate);

  const std::optional<LONG> left_index = edit.left_row ? cursor_->IndexOf(*edit.left_row) : std::nullopt;
  MoveTo(left_index.value_or(cursor_->count()));
  AnnounceRecord(adRsnUndoAddNew);
}

void Recordset::Delete() {
  RequireUpdatable();
  const RowId row = ReadableRow();
  if (!WritesAtOnce()) {
    rows_->Delete(row);
    return AnnounceRecord(adRsnDelete);
  }
  // Only a deletion that is written at once can be refused, and has to be undone.
  const RowStore::SavePoint before = rows_->Save(row);
  const std::optional<Edit> edit = edit_;
  rows_->Delete(row);
  base::ScopeExit refused([&] {
    rows_->Restore(row, before);
    edit_ = edit;
  });
  Write({&row, 1});
  refused.Dismiss();
  rows_->AcceptChanges(row);
  AnnounceRecord(adRsnDelete);
}

void Recordset::UpdateBatch() {
  RequireUpdatable();
  Update();
  std::vector<RowId> pending = GetRows().PendingRows();
  // Deletions go first: they may free a key that another row takes.
  std::ranges::stable_partition(pending, [&](RowId row) { return !rows_->Exists(row); });
  Write(pending);
  rows_->AcceptChanges();
}

void Recordset::CancelBatch() {
  CancelUpdate();
  GetRows().RejectChanges();
  for (const auto& clone : HeardClones()) clone->AnnounceRecordset(adRsnUndoUpdate);
}

EditModeEnum Recordset::GetEditMode() {
  if (edit_) return edit_->mode;
  return OpenCursor().HasCurrent() && !rows_->Exists(cursor_->current()) ? adEditDelete : adEditNone;
}

RecordStatusEnum Recordset::GetStatus() {
  const RowId row = CurrentRow();
  return rows_->Status(row);
}

void Recordset::RequireUpdatable() {
  if (!IsOpen()) Refuse(adErrObjectClosed);
  if (source_.lock == adLockReadOnly) Refuse(adErrFeatureNotAvailable);
}

void Recordset::EndEdit() {
  edit_.reset();
  cursor_->Release();
}

void Recordset::Write(std::span<const RowId> rows) {
  _Connection* const connection = source_.connection;
  if (!connection || rows.empty()) return;
  const bool own_transaction = !connection->InTransaction();
  if (own_transaction) connection->BeginTrans();
  base::ScopeExit rollback([&] {
    if (own_transaction) connection->RollbackTrans();
  });
  for (const RowId row : rows) WriteRow(connection, *rows_, row);
  if (own_transaction) connection->CommitTrans();
  rollback.Dismiss();
}

}  // namespace ado
