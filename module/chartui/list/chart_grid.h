#pragma once

#include "module/moduleui/panes/filter_combo.h"
#include "platform/tessaran/windows/grid/base_cnt.h"

// The list of accounts, as the chart's window and the look-up share it.

// Gives the container its tables and columns. `name` is the section of its saved layout.
void ConfigureChartGrid(CBaseCnt& container, IFlgInstance* instance, TextView name, bool multi_select);

// The condition that keeps the list to one year's chart.
CString ChartOfYear(LONG year_id);

// The list's filters. Their choices are the values of IKontoLookup's Filtr properties.
struct ChartFilters {
  struct Part {
    TextView label;
    FilterCombo& combo;
  };

  explicit ChartFilters(CUtFlagSupport& flags);

  // In the order on the screen and in the saved state.
  std::vector<Part> Parts();

  FilterChoice kind;
  FilterChoice level;
  FilterChoice registry_accounts;
  CFilterFlagaImpl flag;
};
