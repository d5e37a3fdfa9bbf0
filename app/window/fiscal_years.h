#pragma once

#include <vector>

#include "platform/ado/ado.h"

namespace app {

struct YearEntry {
  LONG id = 0;
  CString symbol;
  base::DateTime first_day;
  base::DateTime last_day;
  bool closed = false;

  // The symbol, and a word on the year being closed.
  CString Name() const;
  CString PeriodText() const;
};

// The company's fiscal years, the latest first. Failures are raised.
std::vector<YearEntry> ReadFiscalYears(_Connection* connection);

}  // namespace app
