#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset/recordset.h"
#include "platform/base/text.h"

namespace ado {

void Recordset::MoveFirst() {
  Update();
  MoveTo(0);
}

void Recordset::MoveLast() {
  Update();
  MoveTo(GetRecordCount() - 1);
}

void Recordset::Move(LONG rows) {
  Cursor& cursor = OpenCursor();
  if ((rows >= 0 && cursor.IsAfterLast()) || (rows <= 0 && cursor.IsBeforeFirst()))
    Refuse(adErrNoCurrentRecord);
  const std::int64_t index = cursor.IndexAfter(rows);
  if (!edit_) return MoveTo(index);

  // Ending the edit may move the row elsewhere. A walk goes on from where the row was.
  if (index >= 0 && index < cursor.count()) return MoveToRow(cursor.RowAt(static_cast<LONG>(index)));
  Update();
  MoveTo(index < 0 ? index : GetRecordCount());
}

LONG Recordset::GetAbsolutePosition() {
  const Cursor& cursor = OpenCursor();
  if (cursor.HasCurrent()) return PositionOf(cursor.current());
  if (cursor.count() == 0) return adPosUnknown;
  return cursor.IsBeforeFirst() ? adPosBOF : adPosEOF;
}

void Recordset::PutAbsolutePosition(LONG position) { MoveToRow(RowAt(position)); }

Variant Recordset::GetBookmark() { return static_cast<double>(CurrentRow()) + 1; }

void Recordset::PutBookmark(const Variant& bookmark) {
  const Variant& value = bookmark.Target();
  if (!value.IsNumber()) Refuse(adErrInvalidArgument);
  const double number = value.ToDouble();
  if (!(number >= 1 && number <= GetRows().size())) Refuse(DB_E_BADBOOKMARK);
  const RowId row = static_cast<RowId>(number) - 1;
  if (!cursor_->IndexOf(row)) Refuse(rows_->Exists(row) ? DB_E_BADBOOKMARK : DB_E_DELETEDROW);
  MoveToRow(row);
}

RowId Recordset::RowAt(LONG position) {
  if (position < 1 || position > GetRecordCount()) Refuse(adErrInvalidArgument);
  return cursor_->RowAt(position - 1);
}

LONG Recordset::PositionOf(RowId row) {
  const std::optional<LONG> index = OpenCursor().IndexOf(row);
  return index ? *index + 1 : adPosUnknown;
}

void Recordset::Find(TextView criteria, LONG skip, SearchDirectionEnum direction) {
  const RowTest matches = ParseCriteria(criteria, GetRows());
  if (skip < 0) Refuse(adErrInvalidArgument);
  Update();
  const Cursor& cursor = OpenCursor();
  const LONG step = direction == adSearchBackward ? -1 : 1;
  const LONG count = cursor.count();
  // Without a row to start on, the search begins at the next one in its direction.
  const bool on_row = cursor.HasCurrent() && cursor.IndexOf(cursor.current());
  std::int64_t index = cursor.IndexAfter(step * (on_row ? skip : std::max(skip, 1)));
  while (index >= 0 && index < count && !matches(*rows_, cursor.RowAt(static_cast<LONG>(index))))
    index += step;
  MoveTo(index);
}

void Recordset::PutFilter(const Variant& filter) {
  Variant plain = PlainValue(filter);
  RowTest test = FilterTest(plain);
  Update();
  filter_ = test ? std::move(plain) : Variant(adFilterNone);
  OpenCursor().SetFilter(std::move(test));
  AnnounceRecordset(adRsnRequery);
}

void Recordset::PutSort(TextView sort) {
  SortOrder order(sort, GetRows());
  Update();
  sort_ = sort;
  OpenCursor().SetSort(std::move(order));
  AnnounceRecordset(adRsnRequery);
}

RowId Recordset::CurrentRow() {
  if (!OpenCursor().HasCurrent()) Refuse(adErrNoCurrentRecord);
  return cursor_->current();
}

RowId Recordset::ReadableRow() {
  const RowId row = CurrentRow();
  if (!rows_->Exists(row)) Refuse(DB_E_DELETEDROW);
  return row;
}

void Recordset::MoveTo(std::int64_t index) {
  OpenCursor().MoveTo(index);
  // Most recordsets have no sinks, and a walk moves for every row.
  if (HasSinks()) AnnounceMove();
}

void Recordset::MoveToRow(RowId row) {
  Update();
  if (const std::optional<LONG> index = OpenCursor().IndexOf(row)) MoveTo(*index);
}

RowTest Recordset::FilterTest(const Variant& filter) {
  if (filter.vt() == VT_BSTR) {
    if (base::Trim(filter.text()).empty()) return nullptr;
    return [matches = ParseCriteria(filter.text(), GetRows())](const RowStore& rows, RowId row) {
      return rows.Exists(row) && matches(rows, row);
    };
  }
  if (!filter.IsEmpty() && !filter.IsInteger()) Refuse(adErrInvalidArgument);
  const LONG group = filter.ToLong();
  if (group == adFilterNone) return nullptr;
  if (group != adFilterPendingRecords) Refuse(adErrInvalidArgument);
  return &RowStore::IsPending;
}

}  // namespace ado
