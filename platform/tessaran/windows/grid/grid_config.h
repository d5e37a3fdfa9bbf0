#pragma once

#include "platform/ado/ado.h"
#include "platform/tessaran/windows/grid/descriptors.h"

// Columns are named by their index in the column table, whether they are shown or not.
inline constexpr LONG kNoColumn = -1;

// The numbers are stored in saved layouts.
enum class FilterOperator : LONG { kContains, kStartsWith, kEqual, kNotEqual, kAtLeast, kAtMost };

// One line of a custom filter.
struct FilterCriterion {
  LONG column = kNoColumn;
  FilterOperator op = FilterOperator::kEqual;
  // As typed; for a column of choices, the number of the choice.
  CString value;

  bool operator==(const FilterCriterion&) const = default;
};

// What the user has arranged in a grid.
struct GridLayout {
  struct Column {
    bool visible = false;
    // In pixels; 0 until the user sizes the column.
    LONG width = 0;

    bool operator==(const Column&) const = default;
  };

  // One for each descriptor.
  std::vector<Column> columns;
  LONG sort_column = kNoColumn;
  bool descending = false;
  // The lines that the custom filter's dialog was last left with.
  std::vector<FilterCriterion> criteria;

  bool operator==(const GridLayout&) const = default;
};

// The grid's own copy of the descriptors, with the user's layout.
struct CBaseCustGridCfg {
  CDrvListInfo list;
  std::vector<CDrvColInfo> columns;
  std::vector<CDrvTableInfo> tables;
  GridLayout layout;

  // Names ignore case. kNoColumn when there is none.
  LONG FindColumn(TextView name) const;
  // The first column of CellType::kFlag, or null.
  CDrvColInfo* FlagColumn();
  // Whether the user may show and hide the column.
  bool CanShow(LONG column) const;
  std::vector<LONG> VisibleColumns() const;
  // Whether the rows stand in the list's own order, by CDrvListInfo::sort_column ascending, where each row
  // follows those that it belongs under.
  bool InOwnOrder() const;

  GridLayout DefaultLayout() const;
  // Columns are stored by name, so a layout outlives a change of the column table.
  Bytes SaveLayout() const;
  // Damaged data gives the default layout.
  void LoadLayout(const Bytes& data);
};

struct CMapCustGridCfg {
  // A shown column for every named field that is not binary. Amounts are summed.
  static std::vector<CDrvColInfo> GenerateDefaultColumnsInfo(_Recordset* recordset);
};
