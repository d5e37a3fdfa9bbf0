// Finding a row by a typed text.

#include <algorithm>

#include "platform/base/text.h"
#include "platform/tessaran/windows/grid/base_cnt.h"

bool CBaseGrid::FindText(TextView text, grid::Search search) {
  if (text.empty() || rows_.size() == 0) return false;
  const auto equals = [&](TextView cell) { return base::EqualsNoCase(cell, text); };
  const auto begins = [&](TextView cell) { return base::EqualsNoCase(cell.substr(0, text.size()), text); };
  const auto contains = [&](TextView cell) { return base::ContainsNoCase(cell, text); };

  LONG row = 0;
  if (search == grid::Search::kFirst) {
    row = FindRow(SelectColumns(), 0, 1, equals);
    if (row == 0) row = FindRow(SelectColumns(), 0, 1, begins);
    if (row == 0) row = FindRow(FindColumns(), 0, 1, contains);
  } else {
    row = FindRow(FindColumns(), current_row_, search == grid::Search::kNext ? 1 : -1, contains);
  }
  if (row > 0) SetCurrentRow(row);
  return row > 0;
}

LONG CBaseGrid::FindRow(std::span<const LONG> columns, LONG after, LONG step,
                        const std::function<bool(TextView)>& matches) const {
  const LONG count = rows_.size();
  for (LONG distance = 1; distance <= count; ++distance) {
    const LONG row = (after - 1 + distance * step + count) % count + 1;
    if (std::ranges::any_of(columns, [&](LONG column) { return matches(GetCellText(row, column)); }))
      return row;
  }
  return 0;
}

std::vector<LONG> CBaseGrid::ColumnsNamed(std::span<const CString> names) const {
  std::vector<LONG> columns;
  for (const CString& name : names) {
    if (const LONG column = config().FindColumn(name); column != kNoColumn) columns.push_back(column);
  }
  return columns;
}

// A list without any text is searched in whatever it shows.
std::vector<LONG> CBaseGrid::TextColumns() const {
  std::vector<LONG> columns = config().VisibleColumns();
  std::erase_if(columns,
                [&](LONG column) { return GetCellFormat(column).kind() != CellFormat::Kind::kText; });
  return columns.empty() ? config().VisibleColumns() : columns;
}

std::vector<LONG> CBaseGrid::FindColumns() const {
  const std::vector<LONG> named = ColumnsNamed(container_->find_columns_);
  return named.empty() ? TextColumns() : named;
}

std::vector<LONG> CBaseGrid::SelectColumns() const {
  const std::vector<LONG> named = ColumnsNamed(container_->select_columns_);
  if (!named.empty()) return named;
  const std::vector<LONG> texts = TextColumns();
  if (texts.empty()) return {};
  const LONG sorted = config().layout.sort_column;
  return {std::ranges::count(texts, sorted) > 0 ? sorted : texts.front()};
}
