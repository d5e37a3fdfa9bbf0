#pragma once

#include <span>

#include "platform/tessaran/windows/grid/grid_config.h"

// The statements that a grid's configuration stands for. It must have at least its main table.
namespace grid {

// "(a) AND (b)", or the one of them that is not blank.
CString JoinConditions(TextView a, TextView b);

// The column's expression; a plain column name gets the alias of its table.
CString ColumnSql(const CBaseCustGridCfg& config, LONG column);

// The columns that the list needs as it is laid out now, apart from the key.
std::vector<LONG> ListedColumns(const CBaseCustGridCfg& config);

// The whole list in its order: the key, then `columns`.
CString ListSql(const CBaseCustGridCfg& config, std::span<const LONG> columns, TextView condition);
// One row, if it meets the condition. `fields` are the names of the list's fields.
CString RowSql(const CBaseCustGridCfg& config, std::span<const CString> fields, TextView condition,
               const Variant& id);
// One value of one row.
CString CellSql(const CBaseCustGridCfg& config, LONG column, const Variant& id);

// The key and `columns` of chosen rows, in no order. Later changes of the configuration do not affect it.
class RowsQuery {
 public:
  RowsQuery(const CBaseCustGridCfg& config, std::span<const LONG> columns);
  CString Sql(std::span<const Variant> ids) const;

 private:
  CString head_;
};

}  // namespace grid
