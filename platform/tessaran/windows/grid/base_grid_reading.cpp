// Reading the list, and keeping it up to date row by row.

#include <algorithm>

#include "platform/ado/row_store.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/base_grid.h"
#include "platform/tessaran/windows/grid/data/list_query.h"
#include "platform/tessaran/windows/grid/data/list_reader.h"
#include "platform/tessaran/windows/grid/view/view.h"

namespace {

// A row of a supplied recordset that its owner has deleted may have no id any more.
CString IdText(const grid::RowList& rows, LONG row) {
  try {
    return rows.Id(row).TextOr({});
  } catch (const _com_error&) {
    return {};
  }
}

}  // namespace

void CBaseGrid::Load(TextView condition) {
  if (_Recordset* supplied = container_->GetMainRecordset()) {
    const TextView key = config().tables.empty() ? TextView() : config().tables.front().key_column;
    grid::RowList rows = grid::RowList::OfSupplied(supplied, key, condition);
    rows.Sort(Order(rows));
    Show(std::move(rows));
  } else if (!config().tables.empty()) {
    Show(grid::RowList::OfSnapshot(grid::ReadList(container_->GetConnection(), config(), condition)));
  }
  condition_ = condition;
}

std::unordered_set<CString> CBaseGrid::SelectedIds() const {
  std::unordered_set<CString> ids;
  for (const LONG row : GetSelectedRows()) ids.insert(IdText(rows_, row));
  return ids;
}

void CBaseGrid::Show(grid::RowList rows) {
  LONG current = std::min(std::max(current_row_, 1), rows.size());
  std::vector<LONG> selected;
  if (current_row_ > 0) {
    const CString current_id = IdText(rows_, current_row_);
    const std::unordered_set<CString> selected_ids = SelectedIds();
    // When a filter takes the current row away, its number means nothing among the rows that are left.
    if (rows.size() + std::ssize(selected_ids) < rows_.size()) current = std::min(1, rows.size());
    for (LONG row = 1; row <= rows.size(); ++row) {
      const CString id = IdText(rows, row);
      if (id == current_id) current = row;
      if (selected_ids.contains(id)) selected.push_back(row);
    }
  }
  if (selected.empty() && current > 0) selected.push_back(current);

  view()->Reset([&] {
    rows_ = std::move(rows);
    current_row_ = current;
    BindColumns();
  });
  view()->Select(selected);
  view()->MoveCursor(current_row_);
  container_->NotifyRowsChanged();
}

bool CBaseGrid::Rebind() {
  const std::vector<LONG> selected = GetSelectedRows();
  view()->Reset([&] { BindColumns(); });
  view()->Select(selected);
  view()->MoveCursor(current_row_);
  // A list that could not be read would only fail again.
  if (!rows_.IsRead()) return true;
  return std::ranges::none_of(config().VisibleColumns(),
                              [&](LONG column) { return FieldOf(column) == grid::kNoField; });
}

void CBaseGrid::BindColumns() {
  columns_.clear();
  for (const CDrvColInfo& column : config().columns) {
    const LONG field = rows_.FindField(column.Name());
    columns_.push_back(
        {field, CellFormat(column, field == grid::kNoField ? adVarWChar : rows_.GetField(field)->GetType())});
  }
}

grid::RowOrder CBaseGrid::Order(const grid::RowList& rows) const {
  const GridLayout& layout = config().layout;
  if (layout.sort_column == kNoColumn) return {};
  return {rows.FindField(config().columns[layout.sort_column].Name()), layout.descending};
}

bool CBaseGrid::PostAdd(const Variant& id) {
  const LONG row = Reread(id);
  if (row > 0) SetCurrentRow(row);
  return row > 0;
}

bool CBaseGrid::PostEdit(const Variant& id) { return Reread(id) > 0; }

bool CBaseGrid::PostDel(const Variant& id) {
  if (!view()) return false;
  if (container_->GetMainRecordset()) return container_->RefreshGrid();
  const LONG row = rows_.FindId(id);
  if (row == 0) return false;
  RemoveRow(row);
  container_->NotifyRowsChanged();
  return true;
}

LONG CBaseGrid::Reread(const Variant& id) {
  if (!view() || id.IsNullOrEmpty()) return 0;
  if (container_->GetMainRecordset() || !rows_.IsRead()) {
    container_->RefreshGrid();
    return rows_.FindId(id);
  }

  std::optional<grid::RowList::Values> values = ReadRow(id);
  LONG row = rows_.FindId(id);
  if (row > 0 && values && rows_.SortsAs(row, *values, Order(rows_))) {
    rows_.Replace(row, std::move(*values));
    view()->RepaintRows();
  } else {
    const bool was_current = row > 0 && row == current_row_;
    if (row > 0) RemoveRow(row);
    row = values ? InsertRow(std::move(*values)) : 0;
    if (row > 0 && was_current) SetCurrentRow(row);
  }
  container_->NotifyRowsChanged();
  return row;
}

std::optional<grid::RowList::Values> CBaseGrid::ReadRow(const Variant& id) const {
  const _RecordsetPtr read =
      Select(container_->GetConnection(), grid::RowSql(config(), rows_.FieldNames(), condition_, id));
  if (read->IsEOF()) return std::nullopt;
  return read->GetRows().Values(read->RowAt(1));
}

LONG CBaseGrid::InsertRow(grid::RowList::Values values) {
  const LONG row = rows_.PlaceFor(values, Order(rows_));
  view()->InsertRow(row, [&] { rows_.Insert(row, std::move(values)); });
  if (current_row_ == 0) {
    SetCurrentRow(row);
  } else if (row <= current_row_) {
    ++current_row_;
  }
  return row;
}

void CBaseGrid::RemoveRow(LONG row) {
  const bool was_current = row == current_row_;
  view()->RemoveRow(row, [&] {
    rows_.Remove(row);
    current_row_ = std::min(row < current_row_ ? current_row_ - 1 : current_row_, rows_.size());
  });
  if (was_current) SetCurrentRow(current_row_);
}
