#pragma once

#include <unordered_map>

#include "platform/ado/ado.h"

namespace grid {

inline constexpr LONG kNoField = -1;

// The order of rows: by one field, as the server compares, and then by the key.
struct RowOrder {
  LONG field = kNoField;
  bool descending = false;
};

// The rows of a grid in the order shown, counted from 1. The values stay in the recordset; a row costs one
// number here, so that rows can be put in and taken out without reading the list again.
class RowList {
 public:
  using Values = std::vector<Variant>;

  RowList() = default;
  // The result of a query, which nobody else moves or changes. Field 0 is its key.
  static RowList OfSnapshot(_RecordsetPtr snapshot);
  // The rows that `recordset` lets through and that meet `filter`. Its position is left alone. Without a
  // field `key`, a row's id is its bookmark.
  static RowList OfSupplied(_Recordset* recordset, TextView key, TextView filter);

  LONG size() const { return static_cast<LONG>(rows_.size()); }
  bool Has(LONG row) const { return row >= 1 && row <= size(); }
  LONG FindField(TextView name) const { return reader_ ? reader_->FindField(name) : kNoField; }
  FieldPtr GetField(LONG field) const { return reader_->GetField(field); }

  Variant Value(LONG row, LONG field) const;
  Variant Id(LONG row) const;
  // 0 when no row has the id.
  LONG FindId(const Variant& id) const;

  // Of a snapshot.
  LONG PlaceFor(const Values& values, RowOrder order) const;
  // Whether the values would sort exactly as the row does now.
  bool SortsAs(LONG row, const Values& values, RowOrder order) const;
  void Insert(LONG row, Values values);
  void Replace(LONG row, Values values);
  void Remove(LONG row);
  // A recordset of the caller's own with these rows in this order.
  _RecordsetPtr ToRecordset() const;

  // Of a supplied recordset.
  void Sort(RowOrder order);
  void PutValue(LONG row, LONG field, const Variant& value);
  const Variant& Bookmark(LONG row) const { return bookmarks_[rows_[row - 1] - 1]; }

 private:
  // Above 0: a position in the snapshot, or in `bookmarks_`. Else minus the index in `reread_`.
  using Source = LONG;

  void MoveTo(Source source) const;
  Source Keep(Values values);

  _RecordsetPtr reader_;
  LONG key_field_ = kNoField;
  std::vector<Source> rows_;
  std::vector<Variant> bookmarks_;
  std::vector<Values> reread_;
  bool changed_ = false;
  // Built when a row is first looked for.
  mutable std::unordered_map<CString, Source> by_id_;
};

}  // namespace grid
