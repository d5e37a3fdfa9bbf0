#pragma once

#include "platform/tessaran/windows/grid/data/cell_format.h"
#include "platform/tessaran/windows/grid/grid_config.h"

namespace grid {

struct CustomFilter {
  // The condition in words.
  CString name;
  CString condition;
};

// A list that the server reads is filtered by SQL, a supplied recordset by its own kind of criteria.
enum class FilterDialect { kSql, kRecordset };

// Those that make sense for the column, the most usual first.
std::vector<FilterOperator> OperatorsFor(const CellFormat& format);
CString OperatorText(FilterOperator op, const CellFormat& format);

// Adds one criterion to the filter. Raises, in words for the user, when its value does not suit the column.
void AddCriterion(CustomFilter& filter, const FilterCriterion& criterion, const CBaseCustGridCfg& config,
                  const CellFormat& format, FilterDialect dialect);

}  // namespace grid
