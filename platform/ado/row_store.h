#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "platform/ado/ado.h"
#include "platform/ado/column_names.h"
#include "platform/ado/errors.h"
#include "platform/tsql/result.h"

namespace ado {

using Columns = std::vector<tsql::Column>;

// The rows behind a recordset and its clones, whatever their position, filter, sort and lock type: the
// query's snapshot, and on top of it the rows that were changed or added. Row ids count from 0 to size()
// in the order as read and added, and deleted rows keep theirs. The recordsets follow every change made
// here. An unknown row or column raises adErrItemNotFound.
class RowStore {
  struct Row;
  using Changes = std::map<RowId, Row>;

 public:
  class Observer {
   public:
    // The row's values or status changed, or it is new.
    virtual void RowChanged(RowId row) = 0;
    // A value of a row that exists was assigned: it still exists, and its status is at most modified.
    virtual void ValueChanged(RowId row) = 0;
    // Any row may have changed.
    virtual void RowsChanged() = 0;

   protected:
    ~Observer() = default;
  };

  // The state of all rows, to return to after a rollback.
  class SavePoint {
    friend class RowStore;
    Changes changes_;
  };

  // What it takes to cancel the edit of one row: the cells that the edit replaced, kept as it goes. A copy
  // of the whole row would be shared with the row, whose first change would then copy it again.
  class RowEdit {
   public:
    // Of a row that has no changes yet, such as one being added: cancelling drops all changes of the row.
    explicit RowEdit(RowId row) : row_(row) {}
    RowId row() const { return row_; }

   private:
    friend class RowStore;
    RowId row_;
    // Only a row that had changes of its own gets back its status and the first value of each cell.
    bool had_changes_ = false;
    RecordStatusEnum status_ = adRecUnmodified;
    std::vector<std::pair<LONG, Variant>> replaced_;
    // Of the first 64 columns, which are mostly all: those that the edit replaced, and of these the ones that
    // held nothing, as most of a new row do, which replaced_ leaves out.
    std::uint64_t replaced_columns_ = 0;
    std::uint64_t empty_columns_ = 0;
  };

  // `snapshot` may be null for no rows.
  RowStore(std::shared_ptr<const Columns> columns, std::shared_ptr<const tsql::Rows> snapshot);
  // The copy has no observers.
  RowStore(const RowStore& other);
  RowStore& operator=(const RowStore&) = delete;

  const Columns& columns() const { return *columns_; }
  // Shared by the copies of the store, and by the recordsets of one query.
  const std::shared_ptr<const Columns>& shared_columns() const { return columns_; }
  // Ignores case; -1 when there is no such column.
  LONG FindColumn(TextView name) const {
    if (!names_) FindNames();
    return names_->Find(*columns_, name);
  }
  // As FindColumn, but raises adErrItemNotFound.
  LONG ColumnIndex(TextView name) const {
    const LONG column = FindColumn(name);
    if (column < 0) RefuseName(name);
    return column;
  }

  RowId size() const { return size_; }
  // False for a deleted row, whether or not the deletion is still pending.
  bool Exists(RowId row) const { return changes_.empty() ? row < snapshot_size_ : ExistsBesideChanges(row); }
  bool AllExist() const;
  // The rows for which Exists holds, ascending, read in one pass beside the changes.
  std::vector<RowId> ExistingRows() const;
  RecordStatusEnum Status(RowId row) const;
  // The rows to insert, update or delete. One that was added and deleted again is not among them.
  std::vector<RowId> PendingRows() const;
  bool IsPending(RowId row) const;

  // The snapshot, where the cell is one of it and nothing has changed: then it is read there, without a
  // search of the changes, as most cells are. Null otherwise.
  const tsql::Rows* PlainRows(RowId row, LONG column) const {
    return changes_.empty() && row < snapshot_size_ && static_cast<std::uint32_t>(column) < column_count_
               ? snapshot_.get()
               : nullptr;
  }
  // Both can be read for a row whose deletion is pending. A new row's original values are Null.
  Variant Value(RowId row, LONG column) const {
    if (const tsql::Rows* rows = PlainRows(row, column)) return rows->At(row, column);
    return ValueBesideChanges(row, column);
  }
  Variant OriginalValue(RowId row, LONG column) const;
  // As Value, without copying it, for a row that has changes: Empty where nothing was assigned.
  const Variant& ChangedValue(RowId row, LONG column) const;
  // Whether a save has to write the value: it was assigned in a new row, or differs from the original.
  bool IsChanged(RowId row, LONG column) const;
  // All columns for which IsChanged holds, ascending.
  std::vector<LONG> ChangedColumns(RowId row) const;
  // The same without a list: calls `use` with each of these columns and its value as ChangedValue gives it.
  template <class Use>
  void VisitChanged(RowId row, const Use& use) const {
    CheckRow(row);
    const Row* found = FindReadable(row);
    if (!found) return;
    const std::vector<Variant>& values = *found->values;
    for (LONG column = 0; column < static_cast<LONG>(column_count_); ++column) {
      const Variant& value = values[column];
      if (found->original ? value != (*found->original)[column] : !value.IsEmpty()) use(column, value);
    }
  }
  // False where an insert left the value to the table's default.
  bool IsOriginalKnown(RowId row, LONG column) const;
  std::vector<Variant> Values(RowId row) const;

  // Pending changes. A value that does not suit its column raises DB_E_ERRORSOCCURRED.
  RowId Add();
  void SetValue(RowId row, LONG column, const Variant& value);
  // The same in the row of an edit, which remembers what the value replaces.
  void SetValue(RowEdit& edit, LONG column, const Variant& value) {
    Assign(edit.row_, column, value, edit.had_changes_ ? &edit : nullptr);
  }
  // Puts back a value that the cell held, as ChangedValue gave it: unconverted, and Empty for one that was
  // never assigned. The row keeps its status.
  void PutBack(RowId row, LONG column, Variant earlier);
  void Delete(RowId row);
  // The present values become the original ones.
  void AcceptChanges();
  void AcceptChanges(RowId row);
  void RejectChanges();

  // These bring a snapshot up to date with the database and leave nothing pending. `values` has one
  // value for each column.
  RowId AppendLoaded(std::vector<Variant> values);
  void ReplaceLoaded(RowId row, std::vector<Variant> values);
  void RemoveLoaded(RowId row);

  SavePoint Save() const;
  // Bookmarks stay valid and recordsets stay on their rows; rows added since are gone.
  void Restore(const SavePoint& point);

  // For recordsets: one row's state, to undo a deletion that the database refused.
  SavePoint Save(RowId row) const;
  void Restore(RowId row, const SavePoint& point);
  // The start and the cancelling of an edit of an existing row.
  RowEdit StartEdit(RowId row) const;
  void CancelEdit(RowEdit& edit);
  void Attach(Observer* observer) { observers_.push_back(observer); }
  void Detach(Observer* observer) {
    if (const auto found = std::ranges::find(observers_, observer); found != observers_.end())
      observers_.erase(found);
  }
  std::span<Observer* const> observers() const { return {observers_.data(), observers_.size()}; }

 private:
  // Shared between copies, save points and a row's original until one of them changes. Empty stands for
  // a value that was never assigned.
  using Cells = std::shared_ptr<std::vector<Variant>>;

  struct Row {
    RecordStatusEnum status = adRecUnmodified;
    // Null once the row is gone for good.
    Cells values;
    // Null for a row that the database does not have.
    Cells original;
  };

  void FindNames() const;
  bool ExistsBesideChanges(RowId row) const;
  Variant ValueBesideChanges(RowId row, LONG column) const;
  void CheckRow(RowId row) const {
    if (row >= size_) Refuse(adErrItemNotFound);
  }
  void CheckCell(RowId row, LONG column) const {
    CheckRow(row);
    if (static_cast<std::uint32_t>(column) >= column_count_) Refuse(adErrItemNotFound);
  }
  // The row's entry among the changes, or null. The entry found last is kept, as the values of one row are
  // mostly put and read one after another: std::map leaves an entry in place until it is erased, and every
  // erasure forgets it.
  Row* FindChanged(RowId row) const {
    if (recent_ && recent_row_ == row) return recent_;
    return FindChangedInMap(row);
  }
  Row* FindChangedInMap(RowId row) const;
  void Erase(RowId row) {
    changes_.erase(row);
    recent_ = nullptr;
  }
  // As FindChanged, but raises DB_E_DELETEDROW for a row that is gone for good.
  const Row* FindReadable(RowId row) const;
  // The row is looked for among the changes once, as every assignment of a value comes here.
  Row& Change(RowId row) {
    CheckRow(row);
    Row* found = FindChanged(row);
    return found && found->status != adRecDeleted ? *found : ChangeAnew(row);
  }
  // Of a row that is not among the changes: raises DB_E_DELETEDROW where it is gone.
  Row& ChangeAnew(RowId row);
  void Assign(RowId row, LONG column, const Variant& value, RowEdit* edit);
  template <class Value>
  void Put(RowId row, LONG column, Value&& value, RowEdit* edit);
  // Moves the cell's value to the edit, unless the edit already holds an earlier one.
  void Remember(RowEdit& edit, LONG column, Variant& cell) const {
    const std::uint64_t bit = column < 64 ? std::uint64_t{1} << column : 0;
    if (bit == 0) return RememberBeyondBits(edit, column, cell);
    if ((edit.replaced_columns_ & bit) != 0) return;
    edit.replaced_columns_ |= bit;
    if (cell.IsEmpty()) {
      edit.empty_columns_ |= bit;
    } else {
      Keep(edit, column, cell);
    }
  }
  void RememberBeyondBits(RowEdit& edit, LONG column, Variant& cell) const;
  void Keep(RowEdit& edit, LONG column, Variant& cell) const;
  Row Loaded(std::vector<Variant> values) const;
  RowId Append(Row added);
  void Accept(RowId row);
  void Forget(RowId row);
  void Notify(RowId row);
  void NotifyValue(RowId row);
  void NotifyAll();

  std::shared_ptr<const Columns> columns_;
  std::uint32_t column_count_;
  // Found at the first search by name, as many recordsets are read by position alone.
  mutable std::shared_ptr<const ColumnNames> names_;
  std::shared_ptr<const tsql::Rows> snapshot_;
  RowId snapshot_size_;
  RowId size_;
  // A row that is neither here nor in the snapshot is gone.
  Changes changes_;
  // See FindChanged.
  mutable Row* recent_ = nullptr;
  mutable RowId recent_row_ = 0;
  // Mostly the one recordset that read the rows.
  boost::container::small_vector<Observer*, 1> observers_;
};

// A disconnected, read-only recordset over rows that the caller supplies.
_RecordsetPtr RecordsetOver(tsql::Result result);

}  // namespace ado
