#pragma once

#include <optional>

#include "platform/tsql/values/value.h"

// Dates as texts, in the numbered styles of CONVERT. Moments are ticks, as in dates.h.
namespace tsql {

// Raises for a style that is not one, is not supported or does not suit the type, such as a time
// alone for a date.
CString FormatDate(std::int64_t ticks, const Type& type, int style);

enum class DateOrder { kDayMonthYear, kMonthDayYear, kYearMonthDay };

// The order in which a style writes the numbers of a date. Raises for a style that is not one or is
// not supported.
DateOrder OrderOfStyle(int style);

// Raises as FormatDate would.
void RequireDateStyle(const Type& type, int style);

struct DateText {
  std::int64_t ticks = 0;
  // Of the seconds' fraction, as written.
  int digits = 0;
};

// What the server reads: numbers in the order of the style (day first by default, or the year when it
// has four digits), English month names, a time with AM or PM, or one alone. Raises for a style that
// is not one or is not supported; nothing when the text is no date.
std::optional<DateText> ParseDate(TextView text, int style);

}  // namespace tsql
