#pragma once

#include <compare>
#include <optional>

#include "platform/base/types.h"

namespace base {

struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// A local date and time of the years 100 to 9999, exact to the millisecond. The default is the
// automation epoch, 1899-12-30. Arithmetic that leaves the range throws std::overflow_error.
class DateTime {
 public:
  static constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

  constexpr DateTime() = default;
  static DateTime FromMilliseconds(std::int64_t since_epoch);
  // Nothing when there is no such day or time.
  static std::optional<DateTime> FromParts(const DateParts& parts);
  // The automation form: days since the epoch, the fraction being the time of day.
  static DateTime FromSerial(double days);
  // A date (yyyy-mm-dd, yyyy/mm/dd, yyyymmdd, dd.mm.yyyy, dd-mm-yyyy), a time (hh:mm[:ss[.fff]]), or
  // both joined by a blank or a T.
  static std::optional<DateTime> Parse(TextView text);
  static DateTime Now();

  constexpr std::int64_t milliseconds() const { return milliseconds_; }
  DateParts Parts() const;
  double ToSerial() const;
  // 1 is Monday, 7 Sunday.
  int Weekday() const;
  // Midnight of the same day.
  DateTime Date() const;

  DateTime AddMilliseconds(std::int64_t count) const;
  DateTime AddDays(std::int64_t count) const;
  // A day that the target month lacks becomes its last day.
  DateTime AddMonths(std::int64_t count) const;

  CString DateText() const;  // yyyy-mm-dd
  CString TimeText() const;  // hh:mm:ss
  CString ToText() const;    // yyyy-mm-dd hh:mm:ss.fff

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  std::int64_t milliseconds_ = 0;
};

}  // namespace base
