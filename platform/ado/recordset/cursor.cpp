#include "platform/ado/recordset/cursor.h"

#include <numeric>

namespace ado {

Cursor::Cursor(const RowStore& rows) : rows_(rows) {
  Rebuild();
  MoveTo(0);
}

void Cursor::SetFilter(RowTest filter) {
  filter_ = std::move(filter);
  Rebuild();
  MoveTo(0);
}

void Cursor::SetSort(SortOrder sort) {
  sort_ = std::move(sort);
  Rebuild();
  MoveTo(0);
}

std::optional<LONG> Cursor::IndexOf(RowId row) const {
  if (!order_) return std::cmp_less(row, plain_count_) ? std::optional<LONG>(row) : std::nullopt;
  if (index_ < count() && RowAt(index_) == row) return index_;
  const auto found = sort_.empty() ? std::ranges::lower_bound(*order_, row) : std::ranges::find(*order_, row);
  if (found == order_->end() || *found != row) return std::nullopt;
  return static_cast<LONG>(found - order_->begin());
}

void Cursor::AppendHeld() {
  if (order_) {
    order_->push_back(*held_);
  } else {
    ++plain_count_;
  }
  MoveTo(count() - 1);
}

void Cursor::Release() {
  if (const auto row = std::exchange(held_, std::nullopt)) RowChanged(*row);
}

void Cursor::RowChanged(RowId row) {
  if (row == held_ && rows_.Exists(row)) return;
  const bool shown = Shows(row);
  if (!order_ && shown) {
    plain_count_ = static_cast<LONG>(std::max<RowId>(plain_count_, row + 1));
    return;
  }
  ListRows();
  const std::optional<LONG> index = IndexOf(row);
  if (index && shown && IsInOrder(*index)) return;
  if (index) Remove(*index);
  if (shown) Insert(row);
}

void Cursor::RowsChanged() {
  held_.reset();
  Rebuild();
  if (!HasCurrent()) return;
  const std::optional<LONG> index = IndexOf(current_);
  place_ = index ? Place::kOnRow : Place::kInGap;
  index_ = index.value_or(std::min(index_, count()));
}

bool Cursor::IsInOrder(LONG index) const {
  return (index == 0 || sort_.Precedes(rows_, RowAt(index - 1), RowAt(index))) &&
         (index + 1 == count() || sort_.Precedes(rows_, RowAt(index), RowAt(index + 1)));
}

void Cursor::Rebuild() {
  if (!filter_ && sort_.empty() && rows_.AllExist()) {
    order_.reset();
    plain_count_ = static_cast<LONG>(rows_.size());
    return;
  }
  // Looking up each row's changes would cost a search per row, on every save of a large object.
  std::vector<RowId> order;
  if (filter_) {
    for (RowId row = 0; row < rows_.size(); ++row) {
      if (filter_(rows_, row)) order.push_back(row);
    }
  } else {
    order = rows_.ExistingRows();
  }
  sort_.Sort(rows_, order);
  order_ = std::move(order);
}

void Cursor::ListRows() {
  if (order_) return;
  order_.emplace(plain_count_);
  std::iota(order_->begin(), order_->end(), RowId{0});
}

void Cursor::Remove(LONG index) {
  order_->erase(order_->begin() + index);
  if (index < index_) {
    --index_;
  } else if (index == index_ && place_ == Place::kOnRow) {
    place_ = Place::kInGap;
  }
}

void Cursor::Insert(RowId row) {
  const auto precedes = [&](RowId a, RowId b) { return sort_.Precedes(rows_, a, b); };
  const auto place = std::lower_bound(order_->begin(), order_->end(), row, precedes);
  const auto index = static_cast<LONG>(place - order_->begin());
  order_->insert(place, row);
  if (place_ == Place::kInGap && row == current_) {
    MoveTo(index);
  } else if (index < index_ || (index == index_ && place_ == Place::kOnRow)) {
    ++index_;
  }
}

}  // namespace ado
