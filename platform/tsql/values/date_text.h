#pragma once

#include <optional>

#include "platform/base/date_time.h"

// Dates as texts, in the numbered styles of CONVERT.
namespace tsql {

inline constexpr int kIsoDateStyle = 23;

// Raises for a style that is not supported.
CString FormatDate(base::DateTime date, int style);
std::optional<base::DateTime> ParseDate(TextView text, int style);

}  // namespace tsql
