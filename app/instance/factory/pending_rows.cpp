#include "app/instance/factory/pending_rows.h"

#include <boost/container/small_vector.hpp>

#include "platform/ado/row_writer.h"

namespace app {
namespace {

constexpr LONG kMain = ObjectParts::kMain;

// An object may also choose the key of a new row itself, as one does whose key is the fiscal year.
bool AwaitsId(const ado::RowStore& rows, ado::RowId row, LONG column) {
  if (rows.Status(row) != adRecNew) return false;
  const Variant value = rows.Value(row, column);
  return value.IsNullOrEmpty() || (value.IsInteger() && value.ToLong() < 0);
}

}  // namespace

PendingRows::PendingRows(const ObjectParts& parts, SaveUndo& undo)
    : infos_(parts), undo_(undo), parts_(parts.size()) {
  for (LONG number = 0; number < parts.size(); ++number) {
    Part& part = parts_[number];
    part.rs = parts.Loaded(number);
    if (!part.rs) continue;
    const EditModeEnum edit = part.rs->GetEditMode();
    if (edit == adEditInProgress || edit == adEditAdd) part.rs->Update();
    part.pending = part.rs->GetRows().PendingRows();
  }
}

void PendingRows::Replace(const Part& part, ado::RowId row, LONG column, const Variant& value) {
  ado::RowStore& rows = part.rs->GetRows();
  undo_.RememberValue(part.rs, row, column, rows.ChangedValue(row, column));
  rows.SetValue(row, column, value);
}

void PendingRows::ReplaceTemporaryIds(IdSource& ids) {
  for (LONG number = 0; number < infos_.size(); ++number) ReplaceKeys(number, ids);
  for (LONG number = kMain + 1; number < infos_.size(); ++number) {
    const tagDataInfo& info = infos_[number];
    if (infos_.IsLinkedFromParent(number)) {
      ReplaceLinks(parts_[info.lParentID], info.bstrForeignKey, parts_[number]);
    } else if (info.lParentID == kMain) {
      LinkToMainRow(number);
    } else {
      ReplaceLinks(parts_[number], info.bstrForeignKey, parts_[info.lParentID]);
    }
  }
  for (LONG number = 0; number < infos_.size(); ++number) {
    if (!parts_[number].pending.empty()) undo_.Remember(number, parts_[number].rs);
  }
}

void PendingRows::ReplaceKeys(LONG number, IdSource& ids) {
  Part& part = parts_[number];
  if (part.pending.empty()) return;
  const tagDataInfo& info = infos_[number];
  ado::RowStore& rows = part.rs->GetRows();
  const LONG key = rows.ColumnIndex(info.bstrKey);

  // Mostly the one new row of a new object.
  boost::container::small_vector<ado::RowId, 4> added;
  for (const ado::RowId row : part.pending) {
    if (AwaitsId(rows, row, key)) added.push_back(row);
  }
  if (added.empty()) return;

  LONG id = ids.Reserve(info.bstrTable, info.bstrKey, static_cast<LONG>(added.size()));
  for (const ado::RowId row : added) {
    if (const Variant temporary = rows.Value(row, key); temporary.IsInteger())
      part.new_ids[temporary.ToLong()] = id;
    Replace(part, row, key, id++);
  }
}

void PendingRows::ReplaceLinks(Part& holder, TextView column, const Part& target) {
  if (holder.pending.empty() || target.new_ids.empty()) return;
  ado::RowStore& rows = holder.rs->GetRows();
  const LONG link = rows.ColumnIndex(column);
  for (const ado::RowId row : holder.pending) {
    if (!rows.Exists(row)) continue;
    const auto id = target.new_ids.find(rows.Value(row, link).LongOr(0));
    if (id != target.new_ids.end()) Replace(holder, row, link, id->second);
  }
}

void PendingRows::LinkToMainRow(LONG number) {
  const Part& part = parts_[number];
  if (part.pending.empty()) return;
  ado::RowStore& rows = part.rs->GetRows();
  const LONG link = rows.ColumnIndex(infos_[number].bstrForeignKey);
  const Variant id = infos_.IsNew() ? MainKey() : infos_.Context();
  for (const ado::RowId row : part.pending) {
    if (AwaitsId(rows, row, link)) Replace(part, row, link, id);
  }
}

// Deletions go first, so that a new row may take a deleted one's unique values; but a row that its parent
// refers to can go only once the parent has let go of it.
void PendingRows::Write(_Connection* connection) {
  const std::vector<LONG> order = infos_.InWritingOrder();
  const auto write_deletions = [&](bool linked_from_parent) {
    for (auto number = order.rbegin(); number != order.rend(); ++number) {
      if (infos_.IsLinkedFromParent(*number) == linked_from_parent) WriteRows(connection, *number, true);
    }
  };
  write_deletions(false);
  for (const LONG number : order) WriteRows(connection, number, false);
  write_deletions(true);

  for (Part& part : parts_) {
    if (part.pending.empty()) continue;
    part.rs->GetRows().AcceptChanges();
    part.as_written = part.rs->Copy();
  }
}

void PendingRows::WriteRows(_Connection* connection, LONG number, bool deleted) {
  const Part& part = parts_[number];
  for (const ado::RowId row : part.pending) {
    ado::RowStore& rows = part.rs->GetRows();
    if ((rows.Status(row) == adRecDeleted) == deleted) ado::WriteRow(connection, rows, row);
  }
}

void PendingRows::PublishAsLoaded() const {
  for (LONG number = 0; number < infos_.size(); ++number) {
    if (const _RecordsetPtr& rs = parts_[number].as_written)
      com::Check(infos_.object().SetDataRaw(number, rs));
  }
}

Variant PendingRows::MainKey() const {
  if (parts_.empty() || !parts_[kMain].rs) return Variant::Null();
  const ado::RowStore& rows = parts_[kMain].rs->GetRows();
  return rows.Value(0, rows.ColumnIndex(infos_[kMain].bstrKey));
}

}  // namespace app
