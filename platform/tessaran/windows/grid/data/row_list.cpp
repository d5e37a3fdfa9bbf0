#include "platform/tessaran/windows/grid/data/row_list.h"

#include <algorithm>
#include <numeric>
#include <ranges>
#include <unordered_set>

#include "platform/base/scope_exit.h"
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

std::vector<Variant> Bookmarks(_Recordset* recordset) {
  std::vector<Variant> bookmarks;
  if (recordset->GetRecordCount() == 0) return bookmarks;
  for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext()) {
    bookmarks.push_back(recordset->GetBookmark());
  }
  return bookmarks;
}

}  // namespace

RowList RowList::OfSnapshot(_RecordsetPtr snapshot) {
  RowList list;
  list.reader_ = std::move(snapshot);
  list.key_field_ = 0;
  list.rows_.resize(list.reader_->GetRecordCount());
  std::iota(list.rows_.begin(), list.rows_.end(), 1);
  return list;
}

RowList RowList::OfSupplied(_Recordset* recordset, TextView key, TextView filter) {
  const _RecordsetPtr walker = recordset->Clone();
  walker->PutFilter(recordset->GetFilter());
  walker->PutSort(recordset->GetSort());

  RowList list;
  list.reader_ = recordset->Clone();
  list.key_field_ = key.empty() ? kNoField : recordset->FindField(key);
  list.bookmarks_ = Bookmarks(walker);
  if (!filter.empty()) {
    walker->PutFilter(filter);
    std::unordered_set<LONG> matching;
    for (const Variant& bookmark : Bookmarks(walker)) matching.insert(bookmark.ToLong());
    std::erase_if(list.bookmarks_,
                  [&](const Variant& bookmark) { return !matching.contains(bookmark.ToLong()); });
  }
  list.rows_.resize(list.bookmarks_.size());
  std::iota(list.rows_.begin(), list.rows_.end(), 1);
  return list;
}

void RowList::MoveTo(Source source) const {
  if (bookmarks_.empty()) {
    reader_->PutAbsolutePosition(source);
  } else {
    reader_->PutBookmark(bookmarks_[source - 1]);
  }
}

Variant RowList::Value(LONG row, LONG field) const {
  com::Require(Has(row), adErrNoCurrentRecord);
  const Source source = rows_[row - 1];
  if (source <= 0) return reread_[-source].at(field);
  MoveTo(source);
  return reader_->GetValue(field);
}

Variant RowList::Id(LONG row) const {
  return key_field_ == kNoField ? Bookmark(row) : Value(row, key_field_);
}

LONG RowList::FindId(const Variant& id) const {
  if (id.IsNullOrEmpty()) return 0;
  if (by_id_.empty()) {
    by_id_.reserve(rows_.size());
    for (LONG row = 1; row <= size(); ++row) by_id_.emplace(Id(row).TextOr({}), rows_[row - 1]);
  }
  const auto known = by_id_.find(id.ToText());
  if (known == by_id_.end()) return 0;
  const auto found = std::ranges::find(rows_, known->second);
  return found == rows_.end() ? 0 : static_cast<LONG>(found - rows_.begin()) + 1;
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

RowList::Source RowList::Keep(Values values) {
  const Source source = -static_cast<LONG>(reread_.size());
  if (!by_id_.empty()) by_id_[values[key_field_].ToText()] = source;
  reread_.push_back(std::move(values));
  changed_ = true;
  return source;
}

void RowList::Insert(LONG row, Values values) {
  rows_.insert(rows_.begin() + row - 1, Keep(std::move(values)));
}

void RowList::Replace(LONG row, Values values) { rows_[row - 1] = Keep(std::move(values)); }

void RowList::Remove(LONG row) {
  rows_.erase(rows_.begin() + row - 1);
  changed_ = true;
}

_RecordsetPtr RowList::ToRecordset() const {
  if (!reader_) return nullptr;
  if (!changed_) return reader_->Clone();

  const _RecordsetPtr copy = ado::NewRecordset();
  const LONG field_count = reader_->GetFieldCount();
  for (LONG index = 0; index < field_count; ++index) {
    const FieldPtr field = GetField(index);
    copy->AppendField(field->GetName(), field->GetType(), field->GetDefinedSize());
  }
  copy->OpenFabricated();
  for (LONG row = 1; row <= size(); ++row) {
    copy->AddNew();
    for (LONG field = 0; field < field_count; ++field) copy->PutValue(field, Value(row, field));
    copy->Update();
  }
  return copy;
}

void RowList::Sort(RowOrder order) {
  if (order.field == kNoField) return;
  std::vector<Variant> values(bookmarks_.size() + 1);
  for (LONG row = 1; row <= size(); ++row) values[rows_[row - 1]] = Value(row, order.field);
  std::ranges::stable_sort(rows_, [&](Source a, Source b) {
    const int comparison = CompareValues(values[a], values[b]);
    return order.descending ? comparison > 0 : comparison < 0;
  });
}

void RowList::PutValue(LONG row, LONG field, const Variant& value) {
  com::Require(Has(row), adErrNoCurrentRecord);
  MoveTo(rows_[row - 1]);
  base::ScopeExit undo([&] { reader_->CancelUpdate(); });
  reader_->PutValue(field, value);
  reader_->Update();
  undo.Dismiss();
  if (field == key_field_) by_id_.clear();
}

}  // namespace grid
