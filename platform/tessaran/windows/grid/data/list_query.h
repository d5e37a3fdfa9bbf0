#pragma once

#include <span>

#include "platform/tessaran/windows/grid/grid_config.h"

// The statements that a grid's configuration stands for. It must have at least its main table.
namespace grid {

// "(a) AND (b)", or the one of them that is not blank.
CString JoinConditions(TextView a, TextView b);

// The column's expression; a plain column name gets the alias of its table.
CString ColumnSql(const CBaseCustGridCfg& config, LONG column);

// The whole list in its order. Field 0 is the key; of the other columns only those are read that are needed.
CString ListSql(const CBaseCustGridCfg& config, TextView condition);
// One row, if it meets the condition. `fields` are the names of those that ListSql gave.
CString RowSql(const CBaseCustGridCfg& config, std::span<const CString> fields, TextView condition,
               const Variant& id);
// One value of one row.
CString CellSql(const CBaseCustGridCfg& config, LONG column, const Variant& id);

}  // namespace grid
