#include "platform/ado/row_store.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <type_traits>

#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"
#include "platform/base/text.h"

namespace ado {
namespace {

Variant NullIfEmpty(const Variant& value) { return value.IsEmpty() ? Variant::Null() : value; }

}  // namespace

RowStore::RowStore(std::shared_ptr<const Columns> columns, std::shared_ptr<const tsql::Rows> snapshot)
    : columns_(std::move(columns)),
      column_count_(static_cast<std::uint32_t>(columns_->size())),
      snapshot_(std::move(snapshot)),
      snapshot_size_(snapshot_ ? static_cast<RowId>(snapshot_->size()) : 0),
      size_(snapshot_size_) {}

RowStore::RowStore(const RowStore& other)
    : columns_(other.columns_),
      column_count_(other.column_count_),
      names_(other.names_),
      snapshot_(other.snapshot_),
      snapshot_size_(other.snapshot_size_),
      size_(other.size_),
      changes_(other.changes_) {}

void RowStore::FindNames() const { names_ = ColumnNames::Of(columns_); }

bool RowStore::ExistsBesideChanges(RowId row) const {
  const Row* changed = FindChanged(row);
  return changed ? changed->status != adRecDeleted : row < snapshot_size_;
}

bool RowStore::AllExist() const {
  RowId added = 0;
  for (const auto& [row, changed] : changes_) {
    if (changed.status == adRecDeleted) return false;
    if (row >= snapshot_size_) ++added;
  }
  return snapshot_size_ + added == size_;
}

std::vector<RowId> RowStore::ExistingRows() const {
  std::vector<RowId> rows;
  rows.reserve(size_);
  RowId next = 0;
  for (const auto& [row, changed] : changes_) {
    for (; next < std::min(row, snapshot_size_); ++next) rows.push_back(next);
    if (changed.status != adRecDeleted) rows.push_back(row);
    next = row + 1;
  }
  for (; next < snapshot_size_; ++next) rows.push_back(next);
  return rows;
}

RecordStatusEnum RowStore::Status(RowId row) const {
  CheckRow(row);
  if (const Row* changed = FindChanged(row)) return changed->status;
  return row < snapshot_size_ ? adRecUnmodified : adRecDeleted;
}

bool RowStore::IsPending(RowId row) const {
  const Row* changed = FindChanged(row);
  return changed && changed->values && changed->status != adRecUnmodified;
}

std::vector<RowId> RowStore::PendingRows() const {
  std::vector<RowId> pending;
  for (const auto& [row, changed] : changes_) {
    if (IsPending(row)) pending.push_back(row);
  }
  return pending;
}

// Each way returns its value, so that it is made where the caller wants it rather than copied there.
Variant RowStore::ValueBesideChanges(RowId row, LONG column) const {
  CheckCell(row, column);
  const Row* changed = FindReadable(row);
  if (!changed) return snapshot_->At(row, column);
  const Variant& value = (*changed->values)[column];
  if (value.IsEmpty()) return Variant::Null();
  return value;
}

Variant RowStore::OriginalValue(RowId row, LONG column) const {
  CheckCell(row, column);
  const Row* changed = FindReadable(row);
  if (!changed) return snapshot_->At(row, column);
  return changed->original ? NullIfEmpty((*changed->original)[column]) : Variant::Null();
}

const Variant& RowStore::ChangedValue(RowId row, LONG column) const {
  CheckCell(row, column);
  const Row* changed = FindReadable(row);
  if (!changed) Refuse(adErrInvalidArgument);
  return (*changed->values)[column];
}

bool RowStore::IsChanged(RowId row, LONG column) const {
  CheckCell(row, column);
  const Row* changed = FindReadable(row);
  if (!changed) return false;
  const Variant& value = (*changed->values)[column];
  return changed->original ? value != (*changed->original)[column] : !value.IsEmpty();
}

std::vector<LONG> RowStore::ChangedColumns(RowId row) const {
  std::vector<LONG> changed;
  VisitChanged(row, [&](LONG column, const Variant&) {
    if (changed.empty()) changed.reserve(columns().size());
    changed.push_back(column);
  });
  return changed;
}

bool RowStore::IsOriginalKnown(RowId row, LONG column) const {
  CheckCell(row, column);
  const Row* changed = FindReadable(row);
  return !changed || (changed->original && !(*changed->original)[column].IsEmpty());
}

std::vector<Variant> RowStore::Values(RowId row) const {
  std::vector<Variant> values;
  values.reserve(columns().size());
  for (LONG column = 0; column < std::ssize(columns()); ++column) values.push_back(Value(row, column));
  return values;
}

RowId RowStore::Add() {
  return Append({.status = adRecNew, .values = std::make_shared<std::vector<Variant>>(columns().size())});
}

void RowStore::SetValue(RowId row, LONG column, const Variant& value) { Assign(row, column, value, nullptr); }

void RowStore::Assign(RowId row, LONG column, const Variant& value, RowEdit* edit) {
  CheckCell(row, column);
  const tsql::Column& target = (*columns_)[column];
  // Most values are ints and flags that their column holds as they are, or flags put as numbers, which
  // ConvertValue would make the same way: nothing in these can fail, so they go straight into the cell.
  const tsql::TypeKind kind = target.type.kind;
  switch (value.vt()) {
    case VT_I4:
      if (kind == tsql::TypeKind::kInt) return Put(row, column, value, edit);
      [[fallthrough]];
    case VT_UI1:
    case VT_I2:
      if (kind == tsql::TypeKind::kBit) return Put(row, column, Variant(value.ToLong() != 0), edit);
      break;
    case VT_BOOL:
      if (kind == tsql::TypeKind::kBit) return Put(row, column, value, edit);
      break;
    default:
      break;
  }
  // Any other value is made before anything changes, as its conversion may fail.
  Variant converted = ConvertValue(value, target.type, target.name, DB_E_ERRORSOCCURRED);
  // An unassigned column reads as Null. Putting that back must not cost it the table's default.
  if (converted.IsNull() && !target.nullable) {
    const Row* changed = FindChanged(row);
    const bool unassigned =
        changed ? changed->status == adRecNew || (changed->values && (*changed->values)[column].IsEmpty())
                : row < snapshot_size_ && snapshot_->At(row, column).IsEmpty();
    if (unassigned) converted = Variant();
  }
  Put(row, column, std::move(converted), edit);
}

// `value` is either a temporary, or one whose copy cannot fail, as it owns nothing.
template <class Value>
void RowStore::Put(RowId row, LONG column, Value&& value, RowEdit* edit) {
  Row& changed = Change(row);
  if (changed.values.use_count() > 1)
    changed.values = std::make_shared<std::vector<Variant>>(*changed.values);
  Variant& cell = (*changed.values)[column];
  // A value that is the cell itself would be gone to the edit before it is copied.
  if constexpr (!std::is_rvalue_reference_v<Value&&>) {
    if (&cell == &value) [[unlikely]]
      return Put(row, column, Variant(value), edit);
  }
  if (edit) Remember(*edit, column, cell);
  // In place, as the cell owns nothing that the value needs.
  std::destroy_at(&cell);
  std::construct_at(&cell, std::forward<Value>(value));
  if (changed.status == adRecUnmodified) changed.status = adRecModified;
  NotifyValue(row);
}

void RowStore::PutBack(RowId row, LONG column, Variant earlier) {
  CheckCell(row, column);
  Row& changed = Change(row);
  if (changed.values.use_count() > 1)
    changed.values = std::make_shared<std::vector<Variant>>(*changed.values);
  (*changed.values)[column] = std::move(earlier);
  NotifyValue(row);
}

void RowStore::Delete(RowId row) {
  Row& changed = Change(row);
  if (changed.status == adRecNew) {
    Forget(row);
  } else {
    changed.status = adRecDeleted;
  }
  Notify(row);
}

void RowStore::AcceptChanges() {
  for (const RowId row : PendingRows()) Accept(row);
  NotifyAll();
}

void RowStore::AcceptChanges(RowId row) {
  if (!IsPending(row)) return;
  Accept(row);
  Notify(row);
}

void RowStore::RejectChanges() {
  for (const RowId row : PendingRows()) {
    Row& changed = changes_.at(row);
    if (changed.original) {
      changed = {.values = changed.original, .original = changed.original};
    } else {
      Forget(row);
    }
  }
  NotifyAll();
}

RowId RowStore::AppendLoaded(std::vector<Variant> values) { return Append(Loaded(std::move(values))); }

void RowStore::ReplaceLoaded(RowId row, std::vector<Variant> values) {
  CheckRow(row);
  changes_[row] = Loaded(std::move(values));
  Notify(row);
}

void RowStore::RemoveLoaded(RowId row) {
  CheckRow(row);
  Forget(row);
  Notify(row);
}

RowStore::SavePoint RowStore::Save() const {
  SavePoint point;
  point.changes_ = changes_;
  return point;
}

void RowStore::Restore(const SavePoint& point) {
  changes_ = point.changes_;
  recent_ = nullptr;
  NotifyAll();
}

RowStore::SavePoint RowStore::Save(RowId row) const {
  SavePoint point;
  if (const Row* changed = FindChanged(row)) point.changes_.emplace(row, *changed);
  return point;
}

void RowStore::Restore(RowId row, const SavePoint& point) {
  Erase(row);
  if (const auto saved = point.changes_.find(row); saved != point.changes_.end()) changes_.insert(*saved);
  Notify(row);
}

// For a column beyond the bits, which only a very wide row has.
void RowStore::RememberBeyondBits(RowEdit& edit, LONG column, Variant& cell) const {
  if (std::ranges::find(edit.replaced_, column, &std::pair<LONG, Variant>::first) == edit.replaced_.end())
    Keep(edit, column, cell);
}

void RowStore::Keep(RowEdit& edit, LONG column, Variant& cell) const {
  // An edit mostly fills many cells of its row.
  if (edit.replaced_.empty()) edit.replaced_.reserve(columns().size());
  edit.replaced_.emplace_back(column, std::move(cell));
}

RowStore::RowEdit RowStore::StartEdit(RowId row) const {
  RowEdit edit(row);
  if (const Row* changed = FindChanged(row)) {
    edit.had_changes_ = true;
    edit.status_ = changed->status;
  }
  return edit;
}

// Without changes of its own before, the row is as the snapshot has it again. Otherwise the edit's changes
// are taken back; a row that is gone for good stays gone.
void RowStore::CancelEdit(RowEdit& edit) {
  const RowId row = edit.row_;
  if (!edit.had_changes_) {
    Erase(row);
  } else if (const auto found = changes_.find(row); found != changes_.end() && found->second.values) {
    Row& changed = found->second;
    if (edit.replaced_columns_ != 0 && changed.values.use_count() > 1)
      changed.values = std::make_shared<std::vector<Variant>>(*changed.values);
    for (auto& [column, earlier] : edit.replaced_) (*changed.values)[column] = std::move(earlier);
    for (std::uint64_t empty = edit.empty_columns_; empty != 0; empty &= empty - 1)
      (*changed.values)[std::countr_zero(empty)] = Variant();
    changed.status = edit.status_;
  }
  edit.replaced_.clear();
  edit.replaced_columns_ = 0;
  edit.empty_columns_ = 0;
  Notify(row);
}

RowStore::Row* RowStore::FindChangedInMap(RowId row) const {
  const auto found = changes_.find(row);
  if (found == changes_.end()) return nullptr;
  // The map is the store's own, which is never const itself: a const member only reads through the entry.
  recent_ = const_cast<Row*>(&found->second);
  recent_row_ = row;
  return recent_;
}

const RowStore::Row* RowStore::FindReadable(RowId row) const {
  const Row* changed = FindChanged(row);
  if (changed ? !changed->values : row >= snapshot_size_) Refuse(DB_E_DELETEDROW);
  return changed;
}

RowStore::Row& RowStore::ChangeAnew(RowId row) {
  if (const Row* found = FindChanged(row); found || row >= snapshot_size_) Refuse(DB_E_DELETEDROW);
  const Cells values = std::make_shared<std::vector<Variant>>(Values(row));
  return changes_[row] = {.values = values, .original = values};
}

RowStore::Row RowStore::Loaded(std::vector<Variant> values) const {
  if (values.size() != columns().size()) Refuse(adErrInvalidArgument);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = ConvertValue(values[i], columns()[i].type, columns()[i].name, DB_E_ERRORSOCCURRED);
  }
  const Cells cells = std::make_shared<std::vector<Variant>>(std::move(values));
  return {.values = cells, .original = cells};
}

RowId RowStore::Append(Row added) {
  const RowId row = size_++;
  changes_.emplace_hint(changes_.end(), row, std::move(added));
  Notify(row);
  return row;
}

void RowStore::Accept(RowId row) {
  Row& changed = changes_.at(row);
  if (changed.status == adRecDeleted) {
    Forget(row);
  } else {
    changed = {.values = changed.values, .original = changed.values};
  }
}

void RowStore::Forget(RowId row) {
  if (row < snapshot_size_) {
    changes_[row] = {.status = adRecDeleted};
  } else {
    Erase(row);
  }
}

// By index, because an observer may attach or detach others.
void RowStore::Notify(RowId row) {
  for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->RowChanged(row);
}

void RowStore::NotifyValue(RowId row) {
  for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->ValueChanged(row);
}

void RowStore::NotifyAll() {
  for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->RowsChanged();
}

}  // namespace ado
