#pragma once

#include "platform/tsql/values/convert.h"

// The values of the date types. A datetime and a date count the milliseconds of base::DateTime, a
// datetime2 its ticks of 100 ns from the same epoch. A datetime keeps its time in 300ths of a second,
// and its milliseconds are those that the server shows for them: .000, .003, .007, .010 and so on.
namespace tsql {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr std::int64_t kTicksPerDay = base::DateTime::kMillisecondsPerDay * kTicksPerMillisecond;

constexpr bool IsDateOnly(const Type& type) { return type == kDateType; }
// The digits of its seconds' fraction.
constexpr int FractionDigits(const Type& type) {
  return type.kind == TypeKind::kDateTime2 ? type.scale : IsDateOnly(type) ? 0 : 3;
}

// A datetime's milliseconds in ticks are those of its 300ths of a second: .003 is .0033333.
std::int64_t TicksOf(const Value& value, const Type& type);
// The value of the type that is nearest to the moment: a datetime rounds to a 300th of a second, a
// datetime2 to its decimals, and a date drops the time. Raises when it is out of the type's range.
Value AtTicks(Wide ticks, const Type& type);
// The calendar's view of a moment, which is precise to the millisecond.
base::DateTime DateTimeAt(std::int64_t ticks);

// A datetime or date counts days since 1900-01-01 in numbers; a datetime2 has no number.
Value DateToExact(const Value& value, const Type& from, const Type& to);
double DateToReal(const Value& value, const Type& from);
Value NumberToDate(double days, const Type& from, const Type& to);

}  // namespace tsql
