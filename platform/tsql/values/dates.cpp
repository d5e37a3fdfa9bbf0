#include "platform/tsql/values/dates.h"

#include <chrono>
#include <cmath>

namespace tsql {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kMillisecondsPerDay = base::DateTime::kMillisecondsPerDay;
// A datetime's time of day counts these.
constexpr std::int64_t kStepsPerSecond = 300;
constexpr std::int64_t kStepsPerDay = kStepsPerSecond * 86'400;

constexpr std::int64_t DayNumber(int year) {
  return (chrono::sys_days(chrono::year{year} / 1 / 1) - chrono::sys_days(chrono::year{1899} / 12 / 30))
      .count();
}

// The calendar begins with the year 100, a datetime with 1753.
constexpr std::int64_t kFirstDay = DayNumber(100);
constexpr std::int64_t kFirstDateTimeDay = DayNumber(1753);
constexpr std::int64_t kDayAfterLast = DayNumber(10000);
constexpr std::int64_t kDaysBeforeDayZero = kDayZero / kMillisecondsPerDay;

Wide FloorDivide(Wide dividend, Wide divisor) {
  const Wide quotient = dividend / divisor;
  return dividend % divisor != 0 && (dividend < 0) != (divisor < 0) ? quotient - 1 : quotient;
}

// The moment as days and 300ths of a second since 1900-01-01.
Wide StepsSinceDayZero(std::int64_t milliseconds) {
  const Wide day = FloorDivide(milliseconds, kMillisecondsPerDay);
  const Wide steps = DivideRounded((milliseconds - day * kMillisecondsPerDay) * kStepsPerSecond, 1000);
  return (day - kDaysBeforeDayZero) * kStepsPerDay + steps;
}

// Only a datetime has a number.
void RequireNumber(const Type& from, const Type& to) {
  if (from != kDateTimeType && to != kDateTimeType) NotConvertible(from, to);
}

}  // namespace

std::int64_t TicksOf(const Value& value, const Type& type) {
  if (type.kind == TypeKind::kDateTime2) return value.integer();
  if (IsDateOnly(type)) return value.integer() * kTicksPerMillisecond;
  const Wide steps = StepsSinceDayZero(value.integer()) + kDaysBeforeDayZero * kStepsPerDay;
  return static_cast<std::int64_t>(DivideRounded(steps * kTicksPerSecond, kStepsPerSecond));
}

Value AtTicks(Wide ticks, const Type& type) {
  const Wide day = FloorDivide(ticks, kTicksPerDay), in_day = ticks - day * kTicksPerDay;
  Wide value = day * kMillisecondsPerDay;
  if (type.kind == TypeKind::kDateTime2) {
    const Wide unit = PowerOfTen(7 - type.scale);
    value = day * kTicksPerDay + DivideRounded(in_day, unit) * unit;
  } else if (!IsDateOnly(type)) {
    const Wide steps = DivideRounded(in_day * kStepsPerSecond, kTicksPerSecond);
    value += DivideRounded(steps * 1000, kStepsPerSecond);
  }
  const Wide per_day = type.kind == TypeKind::kDateTime2 ? kTicksPerDay : kMillisecondsPerDay;
  const bool datetime = type.kind == TypeKind::kDateTime && !IsDateOnly(type);
  const Wide first = (datetime ? kFirstDateTimeDay : kFirstDay) * per_day;
  if (value < first || value >= kDayAfterLast * per_day) Overflow(type);
  return static_cast<std::int64_t>(value);
}

base::DateTime DateTimeAt(std::int64_t ticks) {
  return base::DateTime::FromMilliseconds(
      static_cast<std::int64_t>(FloorDivide(ticks, kTicksPerMillisecond)));
}

Value DateToExact(const Value& value, const Type& from, const Type& to) {
  RequireNumber(from, to);
  const Wide scaled = StepsSinceDayZero(value.integer()) * PowerOfTen(ScaleOf(to));
  return Fit(to.kind == TypeKind::kBit ? scaled : DivideRounded(scaled, kStepsPerDay), to);
}

double DateToReal(const Value& value, const Type& from) {
  RequireNumber(from, kFloatType);
  return static_cast<double>(StepsSinceDayZero(value.integer())) / kStepsPerDay;
}

Value NumberToDate(double days, const Type& from, const Type& to) {
  RequireNumber(from, to);
  if (!(std::fabs(days) < kDayAfterLast)) Overflow(to);
  return AtTicks(std::llround(days * kTicksPerDay) + Wide{kDayZero} * kTicksPerMillisecond, to);
}

}  // namespace tsql
