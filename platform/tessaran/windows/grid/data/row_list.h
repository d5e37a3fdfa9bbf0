#pragma once

#include <unordered_map>

#include "platform/ado/ado.h"

namespace grid {

inline constexpr LONG kNoField = -1;

// The order of rows: by one field, as the server compares, and in a snapshot then by the key.
struct RowOrder {
  LONG field = kNoField;
  bool descending = false;
};

// The rows of a grid in the order shown, counted from 1. The values stay in the recordset; a row costs one
// number here, so that rows can be put in and taken out without reading or sorting the list again.
class RowList {
 public:
  using Values = std::vector<Variant>;

  RowList() = default;
  // The result of a query, which nobody else changes. Field 0 is its key.
  static RowList OfSnapshot(_RecordsetPtr snapshot);
  // The rows that `recordset` lets through and that meet `filter`. Its position is left alone. Without a
  // field `key`, a row's id is its number in the order as read and added.
  static RowList OfSupplied(_Recordset* recordset, TextView key, TextView filter);

  bool IsRead() const { return recordset_; }
  LONG size() const { return static_cast<LONG>(rows_.size()); }
  bool Has(LONG row) const { return row >= 1 && row <= size(); }
  LONG FindField(TextView name) const { return recordset_ ? recordset_->FindField(name) : kNoField; }
  std::vector<CString> FieldNames() const;
  FieldPtr GetField(LONG field) const { return recordset_->GetField(field); }

  Variant Value(LONG row, LONG field) const;
  Variant Id(LONG row) const;
  // 0 when no row has the id.
  LONG FindId(const Variant& id) const;
  // Moves a recordset that shares these rows to one of them, if it lets that row through.
  void Position(_Recordset* recordset, LONG row) const;

  // Of a snapshot.
  LONG PlaceFor(const Values& values, RowOrder order) const;
  // Whether the values would sort exactly as the row does now.
  bool SortsAs(LONG row, const Values& values, RowOrder order) const;
  void Insert(LONG row, Values values);
  void Replace(LONG row, Values values);
  void Remove(LONG row);
  // A recordset of the caller's own with these rows, which stand in `order`. Null when nothing was read.
  _RecordsetPtr Clone(RowOrder order) const;

  // Of a supplied recordset.
  void Sort(RowOrder order);
  void PutValue(LONG row, LONG field, const Variant& value);

 private:
  ado::RowId At(LONG row) const;

  _RecordsetPtr recordset_;
  LONG key_field_ = kNoField;
  std::vector<ado::RowId> rows_;
  bool in_order_as_read_ = true;
  // Built when a row is first looked for.
  mutable std::unordered_map<CString, ado::RowId> by_id_;
};

}  // namespace grid
