#include "platform/tessaran/windows/grid/base_grid.h"

#include <algorithm>
#include <numeric>

#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/data/list_query.h"
#include "platform/tessaran/windows/grid/view/view.h"

const CBaseCustGridCfg& CBaseGrid::config() const { return container_->GetConfig(); }

grid::View* CBaseGrid::view() const { return container_->view(); }

void CBaseGrid::RepaintRows() const {
  if (view()) view()->RepaintRows();
}

_RecordsetPtr CBaseGrid::GetRecordset() const {
  _RecordsetPtr recordset = container_->GetMainRecordset();
  if (!recordset) recordset = rows_.Clone(Order(rows_));
  if (current_row_ > 0) rows_.Position(recordset, current_row_);
  return recordset;
}

void CBaseGrid::SetCurrentRow(LONG row) {
  if (rows_.size() > 0) SelectRows(std::array{std::clamp(row, 1, rows_.size())});
}

void CBaseGrid::SetCurrentCell(LONG row, LONG column) {
  if (view()) view()->SetCursorColumn(column);
  SetCurrentRow(row);
}

CString CBaseGrid::GetCurrentFieldName() const {
  const LONG column = view() && current_row_ > 0 ? view()->CurrentColumn() : kNoColumn;
  return column == kNoColumn ? CString() : config().columns[column].Name();
}

bool CBaseGrid::GetID(Variant& id) const {
  id = GetIdFromRow(current_row_);
  return !id.IsEmpty();
}

Variant CBaseGrid::GetIdFromRow(LONG row) const { return rows_.Has(row) ? rows_.Id(row) : Variant(); }

bool CBaseGrid::MoveToID(const Variant& id) {
  const LONG row = rows_.FindId(id);
  if (row > 0) SetCurrentRow(row);
  return row > 0;
}

Variant CBaseGrid::GetValueFromRow(LONG row, const Variant& column) const {
  com::Require(rows_.Has(row), adErrNoCurrentRecord);
  if (column.Target().vt() != VT_BSTR) return rows_.Value(row, column.ToLong());
  const CString& name = column.Target().text();
  if (const LONG field = rows_.FindField(name); field != grid::kNoField) return rows_.Value(row, field);

  const LONG described = config().FindColumn(name);
  if (described == kNoColumn || container_->GetMainRecordset()) {
    throw _com_error(adErrItemNotFound, base::Format(L"Lista nie ma kolumny „%ls”.", name));
  }
  return SelectValue(container_->GetConnection(), grid::CellSql(config(), described, rows_.Id(row)));
}

void CBaseGrid::SetValueToRow(LONG row, TextView column, const Variant& value) {
  com::Require(container_->GetMainRecordset(), adErrIllegalOperation);
  rows_.PutValue(row, rows_.FindField(column), value);
  if (view()) view()->RepaintRows();
  container_->NotifyRowsChanged();
}

std::vector<LONG> CBaseGrid::GetSelectedRows() const {
  std::vector<LONG> selected = view() ? view()->SelectedRows() : std::vector<LONG>();
  if (selected.empty() && current_row_ > 0) selected.push_back(current_row_);
  return selected;
}

LONG CBaseGrid::GetSelectedCount() const {
  return std::max(view() ? view()->SelectedCount() : 0, current_row_ > 0 ? 1 : 0);
}

void CBaseGrid::SelectRows(std::span<const LONG> rows) {
  if (rows.empty()) return;
  com::Require(std::ranges::all_of(rows, [&](LONG row) { return rows_.Has(row); }), E_INVALIDARG);
  current_row_ = rows.back();
  if (view()) {
    view()->Select(rows);
    view()->MoveCursor(current_row_);
  }
  container_->NotifySelectionChanged();
}

void CBaseGrid::SelectAllRows() {
  if (!view() || !config().list.multi_select) return;
  std::vector<LONG> all(rows_.size());
  std::iota(all.begin(), all.end(), 1);
  view()->Select(all);
  container_->NotifySelectionChanged();
}

Variant CBaseGrid::GetCellValue(LONG row, LONG column) const {
  return FieldOf(column) == grid::kNoField ? Variant::Null() : rows_.Value(row, FieldOf(column));
}

CString CBaseGrid::GetCellText(LONG row, LONG column) const {
  return GetCellFormat(column).Text(GetCellValue(row, column));
}

RowStyle CBaseGrid::GetRowStyle(LONG row) const {
  const auto& style = config().list.row_style;
  if (!style) return {};
  return style([&](TextView column) { return StyleValue(row, rows_.FindField(column), column); });
}

// A column of the list is read without a variant of its name.
Variant CBaseGrid::StyleValue(LONG row, LONG field, TextView column) const {
  return field != grid::kNoField && rows_.Has(row) ? rows_.Value(row, field)
                                                   : GetValueFromRow(row, Variant(column));
}

CBaseGrid::RowStyles::RowStyles(const CBaseGrid& grid)
    : grid_(grid), values_([this](TextView column) { return Value(column); }) {}

CBaseGrid::RowStyles::RowStyles(const CBaseGrid& grid, LONG column,
                                std::span<const std::optional<Variant>> read)
    : grid_(grid),
      values_([this](TextView column) { return Value(column); }),
      read_field_(grid.FieldOf(column)),
      read_(read) {}

RowStyle CBaseGrid::RowStyles::operator()(LONG row) const {
  const auto& style = grid_.config().list.row_style;
  if (!style) return {};
  row_ = row;
  return style(values_);
}

Variant CBaseGrid::RowStyles::Value(TextView column) const {
  auto known = std::ranges::find(fields_, column, &std::pair<CString, LONG>::first);
  if (known == fields_.end()) {
    fields_.emplace_back(CString(column), grid_.rows_.FindField(column));
    known = fields_.end() - 1;
  }
  if (known->second != grid::kNoField && known->second == read_field_ && row_ >= 1 &&
      row_ <= std::ssize(read_) && read_[row_ - 1])
    return *read_[row_ - 1];
  return grid_.StyleValue(row_, known->second, column);
}

base::Money CBaseGrid::CalculateColumn(LONG column) const {
  base::Money total;
  for (LONG row = 1; row <= rows_.size(); ++row) total += GetCellValue(row, column).MoneyOr({});
  return total;
}
