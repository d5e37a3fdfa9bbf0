#include "platform/tessaran/windows/grid/data/row_list.h"

#include <algorithm>
#include <numeric>
#include <ranges>

#include "platform/ado/row_store.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/sql.h"
#include "platform/tsql/types.h"

namespace grid {
namespace {

// As the server orders: Null first, false before true.
int CompareValues(const Variant& a, const Variant& b) {
  if (a.IsNullOrEmpty() || b.IsNullOrEmpty()) return int{b.IsNullOrEmpty()} - int{a.IsNullOrEmpty()};
  if (a.vt() == VT_BSTR && b.vt() == VT_BSTR) return tsql::CompareText(a.text(), b.text());
  if (a.vt() == VT_BOOL) return int{a.ToBool()} - int{b.ToBool()};
  const com::Ordering ordering = com::Compare(a, b);
  return ordering == com::Ordering::kLess ? -1 : ordering == com::Ordering::kGreater;
}

}  // namespace

RowList RowList::OfSnapshot(_RecordsetPtr snapshot) {
  RowList list;
  list.recordset_ = std::move(snapshot);
  list.key_field_ = 0;
  list.rows_.resize(list.recordset_->GetRows().size());
  std::iota(list.rows_.begin(), list.rows_.end(), 0);
  return list;
}

RowList RowList::OfSupplied(_Recordset* recordset, TextView key, TextView filter) {
  RowList list;
  list.recordset_ = recordset->Clone();
  list.key_field_ = key.empty() ? kNoField : recordset->FindField(key);
  const _RecordsetPtr matching = recordset->Clone();
  if (!filter.empty()) matching->PutFilter(filter);
  for (LONG position = 1, count = recordset->GetRecordCount(); position <= count; ++position) {
    const ado::RowId row = recordset->RowAt(position);
    if (matching->PositionOf(row) > 0) list.rows_.push_back(row);
  }
  return list;
}

std::vector<CString> RowList::FieldNames() const {
  std::vector<CString> names;
  for (const tsql::Column& column : recordset_->GetRows().columns()) names.push_back(column.name);
  return names;
}

ado::RowId RowList::At(LONG row) const {
  com::Require(Has(row), adErrNoCurrentRecord);
  return rows_[row - 1];
}

Variant RowList::Value(LONG row, LONG field) const {
  const ado::RowId stored = At(row);
  return recordset_->GetRows().Value(stored, field);
}

Variant RowList::Id(LONG row) const {
  return key_field_ == kNoField ? Variant(static_cast<LONG>(At(row)) + 1) : Value(row, key_field_);
}

LONG RowList::FindId(const Variant& id) const {
  if (id.IsNullOrEmpty()) return 0;
  if (by_id_.empty()) {
    by_id_.reserve(rows_.size());
    for (LONG row = 1; row <= size(); ++row) by_id_.emplace(Id(row).TextOr({}), At(row));
  }
  const auto known = by_id_.find(id.ToText());
  if (known == by_id_.end()) return 0;
  const auto found = std::ranges::find(rows_, known->second);
  return found == rows_.end() ? 0 : static_cast<LONG>(found - rows_.begin()) + 1;
}

void RowList::Position(_Recordset* recordset, LONG row) const {
  const LONG position = recordset->PositionOf(At(row));
  if (position > 0) recordset->PutAbsolutePosition(position);
}

LONG RowList::PlaceFor(const Values& values, RowOrder order) const {
  if (order.field == kNoField) return size() + 1;
  const auto goes_before = [&](LONG row) {
    int comparison = CompareValues(Value(row, order.field), values[order.field]);
    if (comparison == 0) comparison = CompareValues(Id(row), values[key_field_]);
    return order.descending ? comparison > 0 : comparison < 0;
  };
  const auto rows = std::views::iota(LONG{1}, size() + 1);
  return static_cast<LONG>(std::ranges::partition_point(rows, goes_before) - rows.begin()) + 1;
}

bool RowList::SortsAs(LONG row, const Values& values, RowOrder order) const {
  return order.field == kNoField || CompareValues(Value(row, order.field), values[order.field]) == 0;
}

void RowList::Insert(LONG row, Values values) {
  const CString id = values[key_field_].ToText();
  const ado::RowId stored = recordset_->GetRows().AppendLoaded(std::move(values));
  rows_.insert(rows_.begin() + (row - 1), stored);
  if (!by_id_.empty()) by_id_[id] = stored;
  in_order_as_read_ = false;
}

void RowList::Replace(LONG row, Values values) {
  recordset_->GetRows().ReplaceLoaded(At(row), std::move(values));
}

void RowList::Remove(LONG row) {
  recordset_->GetRows().RemoveLoaded(At(row));
  rows_.erase(rows_.begin() + (row - 1));
}

_RecordsetPtr RowList::Clone(RowOrder order) const {
  if (!recordset_) return nullptr;
  const _RecordsetPtr clone = recordset_->Clone();
  if (in_order_as_read_ || order.field == kNoField) return clone;
  const auto by = [&](LONG field) {
    return SqlName(GetField(field)->GetName()) + (order.descending ? L" DESC" : L"");
  };
  clone->PutSort(by(order.field) + L", " + by(key_field_));
  return clone;
}

void RowList::Sort(RowOrder order) {
  if (order.field == kNoField) return;
  std::vector<Variant> values(recordset_->GetRows().size());
  for (LONG row = 1; row <= size(); ++row) values[At(row)] = Value(row, order.field);
  std::ranges::stable_sort(rows_, [&](ado::RowId a, ado::RowId b) {
    const int comparison = CompareValues(values[a], values[b]);
    return order.descending ? comparison > 0 : comparison < 0;
  });
}

void RowList::PutValue(LONG row, LONG field, const Variant& value) {
  recordset_->PutAbsolutePosition(recordset_->PositionOf(At(row)));
  base::ScopeExit undo([&] { recordset_->CancelUpdate(); });
  recordset_->PutValue(field, value);
  recordset_->Update();
  undo.Dismiss();
  if (field == key_field_) by_id_.clear();
}

}  // namespace grid
