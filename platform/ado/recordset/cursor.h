#pragma once

#include <optional>

#include "platform/ado/recordset/criteria.h"
#include "platform/ado/recordset/sort_order.h"

namespace ado {

// What one recordset sees of its rows: which of them, in what order, and where it stands. Indexes count
// from 0.
class Cursor {
 public:
  // On the first row. `rows` must outlive the cursor, which must be told of every change in them.
  explicit Cursor(const RowStore& rows);

  // These move to the first row. An empty filter shows every row that exists.
  void SetFilter(RowTest filter);
  void SetSort(SortOrder sort);

  LONG count() const { return order_ ? static_cast<LONG>(order_->size()) : plain_count_; }
  RowId RowAt(LONG index) const { return order_ ? (*order_)[index] : static_cast<RowId>(index); }
  std::optional<LONG> IndexOf(RowId row) const;

  bool IsBeforeFirst() const { return place_ == Place::kBeforeFirst || (!HasCurrent() && count() == 0); }
  bool IsAfterLast() const { return place_ == Place::kAfterLast || (!HasCurrent() && count() == 0); }
  // A row that is deleted or stops passing the filter stays current until the next move.
  bool HasCurrent() const { return place_ == Place::kOnRow || place_ == Place::kInGap; }
  RowId current() const { return current_; }

  // The index that many rows away; it may be out of range. A distance of 0 from a row that is no longer
  // shown gives its successor. Inline, as a walk over the rows takes each step here.
  std::int64_t IndexAfter(LONG distance) const {
    const std::int64_t step = distance;
    if (place_ == Place::kBeforeFirst) return step - 1;
    if (place_ == Place::kAfterLast) return count() + step;
    return index_ + (place_ == Place::kInGap && step > 0 ? step - 1 : step);
  }
  // An index out of range leads before the first or after the last row.
  void MoveTo(std::int64_t index) {
    if (index < 0 || index >= count()) {
      place_ = index < 0 ? Place::kBeforeFirst : Place::kAfterLast;
      index_ = 0;
      return;
    }
    place_ = Place::kOnRow;
    index_ = static_cast<LONG>(index);
    current_ = RowAt(index_);
  }

  // A held row keeps its place whatever its values, until it is released or deleted.
  void Hold(RowId row) { held_ = row; }
  // Puts the held row, which is new, after the last one and moves to it.
  void AppendHeld();
  void Release();

  void RowChanged(RowId row);
  // As RowChanged, for a row that existed before and still does.
  void ValueChanged(RowId row) {
    if (row != held_) RowChanged(row);
  }
  void RowsChanged();

 private:
  enum class Place { kBeforeFirst, kOnRow, kInGap, kAfterLast };

  bool Shows(RowId row) const { return filter_ ? filter_(rows_, row) : rows_.Exists(row); }
  bool IsInOrder(LONG index) const;
  void Rebuild();
  void ListRows();
  void Remove(LONG index);
  void Insert(RowId row);

  const RowStore& rows_;
  RowTest filter_;
  SortOrder sort_;
  // Nothing while the rows shown are simply the first `plain_count_` ones, which is the usual case.
  std::optional<std::vector<RowId>> order_;
  LONG plain_count_ = 0;

  Place place_ = Place::kAfterLast;
  // In a gap, the index of the row after it.
  LONG index_ = 0;
  RowId current_ = 0;
  std::optional<RowId> held_;
};

}  // namespace ado
