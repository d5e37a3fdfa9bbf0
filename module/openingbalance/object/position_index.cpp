#include "module/openingbalance/object/position_index.h"

#include <algorithm>

namespace {

CString AccountOf(const ado::RowStore& rows, ado::RowId row) {
  return rows.Value(row, rows.ColumnIndex(L"dko_Konto")).TextOr(L"");
}

}  // namespace

std::optional<std::vector<ado::RowId>> PositionIndex::RowsOf(_Recordset& positions, TextView account) {
  const Variant filter = positions.GetFilter();
  if (!(filter.IsInteger() && filter.ToLong() == adFilterNone) || !positions.GetSort().empty())
    return std::nullopt;
  if (positions_.get() != &positions) {
    positions_ = &positions;
    known_ = 0;
    rows_.clear();
    unnamed_.clear();
  }
  const ado::RowStore& rows = positions.GetRows();
  Learn(rows);

  std::vector<ado::RowId> found;
  if (const auto named = rows_.find(CString(account)); named != rows_.end()) {
    std::erase_if(named->second, [&](ado::RowId row) { return !rows.Exists(row); });
    found = named->second;
  }
  for (const ado::RowId row : unnamed_) {
    if (rows.Exists(row) && AccountOf(rows, row) == account)
      found.insert(std::ranges::upper_bound(found, row), row);
  }
  return found;
}

void PositionIndex::Learn(const ado::RowStore& rows) {
  std::erase_if(unnamed_, [&](ado::RowId row) {
    if (!rows.Exists(row)) return true;
    const CString account = AccountOf(rows, row);
    if (account.empty()) return false;
    std::vector<ado::RowId>& listed = rows_[account];
    listed.insert(std::ranges::upper_bound(listed, row), row);
    return true;
  });
  for (; known_ < rows.size(); ++known_) {
    if (!rows.Exists(known_)) continue;
    const CString account = AccountOf(rows, known_);
    (account.empty() ? unnamed_ : rows_[account]).push_back(known_);
  }
}
