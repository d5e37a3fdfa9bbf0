#pragma once

#include <optional>

#include "platform/ado/ado.h"
#include "platform/base/date_time.h"

// What the chart's windows show of a fiscal year.
struct FiscalYearInfo {
  LONG id = 0;
  CString symbol;
  base::DateTime first_day;
  base::DateTime last_day;
  bool closed = false;
};

// Nothing when there is no such year.
std::optional<FiscalYearInfo> ReadFiscalYearInfo(_Connection* connection, LONG year_id);

// Why the year's chart cannot be changed; empty when it can.
CString WhyChartIsReadOnly(const std::optional<FiscalYearInfo>& year);
