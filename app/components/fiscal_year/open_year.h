#pragma once

#include <vector>

#include "app/components/fiscal_year/fiscal_year.h"
#include "module/api/accounts/account_groups.h"
#include "module/api/rights.h"

namespace app {

// A year cannot be removed, and is of no use without accounts.
inline constexpr LONG kRightOpenYear = kRightAddAccount;

enum class ChartOrigin { kEmpty, kTemplate, kCopy };

struct NewYear {
  YearPeriod period;
  ChartOrigin chart = ChartOrigin::kEmpty;

  // For a chart from the template.
  PKGrupa groups = kAllAccountGroups;

  // For a copy; see IBorvalin. Without a connection the source year is this company's.
  LONG source_year_id = kNoId;
  _ConnectionPtr source;
  bool link_registries = true;
  bool keep_settlements = true;
};

struct OpenedYear {
  LONG id = kNoId;
  // A report for each account whose registries could not be linked.
  std::vector<CString> link_errors;
};

// Adds a fiscal year with its parameters, its chart and its classification, in one transaction: the caller's,
// when one is open. It does not make the year the current one. Failures are raised with a text for the user.
OpenedYear OpenFiscalYear(IFlgDataFactory* factory, const NewYear& request);

}  // namespace app
