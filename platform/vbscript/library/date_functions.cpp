#include <algorithm>

#include "platform/base/calendar.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/vbscript/library/library.h"

namespace vbscript {
namespace {

using base::DateTime;
using base::kDaysInWeek;
using base::kMonthsInYear;

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = DateTime::kMillisecondsPerDay;
constexpr int kSunday = 1;
constexpr int kMonday = 2;

constexpr TextView kMonthsInDates[] = {L"stycznia", L"lutego",       L"marca",     L"kwietnia",
                                       L"maja",     L"czerwca",      L"lipca",     L"sierpnia",
                                       L"września", L"października", L"listopada", L"grudnia"};
constexpr TextView kShortDays[] = {L"pon.", L"wt.", L"śr.", L"czw.", L"pt.", L"sob.", L"niedz."};

enum class Unit { kYear, kQuarter, kMonth, kDayOfYear, kDay, kWeekday, kWeek, kHour, kMinute, kSecond };

// A length of time, counted either in months or in milliseconds.
struct Interval {
  TextView name;
  Unit unit;
  std::int64_t months;
  std::int64_t milliseconds;
};

constexpr Interval kIntervals[] = {
    {L"yyyy", Unit::kYear, kMonthsInYear, 0},
    {L"q", Unit::kQuarter, 3, 0},
    {L"m", Unit::kMonth, 1, 0},
    {L"y", Unit::kDayOfYear, 0, kDay},
    {L"d", Unit::kDay, 0, kDay},
    {L"w", Unit::kWeekday, 0, kDay},
    {L"ww", Unit::kWeek, 0, kDaysInWeek* kDay},
    {L"h", Unit::kHour, 0, kHour},
    {L"n", Unit::kMinute, 0, kMinute},
    {L"s", Unit::kSecond, 0, kSecond},
};

const Interval& IntervalOf(const Arguments& args) {
  const CString name = base::Lower(args.Text(0));
  const Interval* found = std::ranges::find(kIntervals, name, &Interval::name);
  Require(found != std::end(kIntervals), Fault::kInvalidArgument);
  return *found;
}

// 1 is Sunday; 0 asks for the local custom.
int FirstDayOfWeek(const Arguments& args, std::size_t i) {
  const LONG day = args.LongOr(i, kSunday);
  Require(day >= 0 && day <= kDaysInWeek, Fault::kInvalidArgument);
  return day == 0 ? kMonday : day;
}

int DaysIntoWeek(DateTime date, int first_day) {
  return (date.Weekday() + 1 + kDaysInWeek - first_day) % kDaysInWeek;
}

// The number of the interval that holds the date, from an arbitrary start.
std::int64_t Ordinal(const Interval& interval, DateTime date, int first_day) {
  if (interval.months != 0)
    return (date.Parts().year * kMonthsInYear + date.Parts().month - 1) / interval.months;
  std::int64_t time = date.milliseconds();
  if (interval.unit == Unit::kWeek) time -= DaysIntoWeek(date, first_day) * kDay;
  // Rounded down also before the epoch.
  const std::int64_t length = interval.unit == Unit::kWeek ? kDay : interval.milliseconds;
  return time / length - (time % length < 0);
}

DateTime StartOfYear(int year) {
  const auto date = DateTime::FromParts({.year = year, .month = 1, .day = 1});
  Require(date.has_value(), Fault::kInvalidArgument);
  return *date;
}

DateTime Now() {
  const DateTime now = DateTime::Now();
  return now.AddMilliseconds(-now.Parts().millisecond);
}

DateTime TimeOf(DateTime date) {
  return DateTime::FromMilliseconds(date.milliseconds() - date.Date().milliseconds());
}

Variant DateAdd(const Arguments& args) {
  const Interval& interval = IntervalOf(args);
  const LONG count = args.Long(1);
  return args.Date(2).AddMonths(count * interval.months).AddMilliseconds(count * interval.milliseconds);
}

Variant DateDiff(const Arguments& args) {
  const Interval& interval = IntervalOf(args);
  const int first_day = FirstDayOfWeek(args, 3);
  const std::int64_t count =
      Ordinal(interval, args.ShownDate(2), first_day) - Ordinal(interval, args.ShownDate(1), first_day);
  const bool in_weeks = interval.unit == Unit::kWeekday || interval.unit == Unit::kWeek;
  return WholeNumber(in_weeks ? count / kDaysInWeek : count, VT_I4);
}

// How many of its days the first week of a year has in that year, by vbUseSystem to vbFirstFullWeek.
int DaysOfFirstWeek(const Arguments& args, std::size_t i) {
  constexpr int kLeastDays[] = {4, 1, 4, kDaysInWeek};
  const std::size_t rule = args.Has(i) ? args.Size(i) : 1;
  Require(rule < std::size(kLeastDays), Fault::kInvalidArgument);
  return kLeastDays[rule];
}

std::int64_t DaysIntoYear(DateTime date) {
  return (date.milliseconds() - StartOfYear(date.Parts().year).milliseconds()) / kDay;
}

std::int64_t WeekOfYear(DateTime date, int first_day, int days_of_first_week) {
  // A week is counted in the year of this one of its days.
  const DateTime deciding = date.AddDays(kDaysInWeek - days_of_first_week - DaysIntoWeek(date, first_day));
  // When the first week is that of 1 January, the last days of December still end the old year.
  const bool ends_year = days_of_first_week == 1 && deciding.Parts().year > date.Parts().year;
  return DaysIntoYear(ends_year ? deciding.AddDays(-kDaysInWeek) : deciding) / kDaysInWeek + 1 + ends_year;
}

std::int64_t PartOf(Unit unit, DateTime date, int first_day, int days_of_first_week = 1) {
  const base::DateParts parts = date.Parts();
  switch (unit) {
    case Unit::kYear:
      return parts.year;
    case Unit::kQuarter:
      return (parts.month + 2) / 3;
    case Unit::kMonth:
      return parts.month;
    case Unit::kDayOfYear:
      return DaysIntoYear(date) + 1;
    case Unit::kDay:
      return parts.day;
    case Unit::kWeekday:
      return DaysIntoWeek(date, first_day) + 1;
    case Unit::kWeek:
      return WeekOfYear(date, first_day, days_of_first_week);
    case Unit::kHour:
      return parts.hour;
    case Unit::kMinute:
      return parts.minute;
    case Unit::kSecond:
      break;
  }
  return parts.second;
}

template <Unit kUnit>
Variant Part(const Arguments& args) {
  return WholeNumber(PartOf(kUnit, args.ShownDate(0), FirstDayOfWeek(args, 1)));
}

Variant DatePart(const Arguments& args) {
  return WholeNumber(
      PartOf(IntervalOf(args).unit, args.ShownDate(1), FirstDayOfWeek(args, 2), DaysOfFirstWeek(args, 3)));
}

Variant DateSerial(const Arguments& args) {
  LONG year = args.Long(0);
  if (year >= 0 && year < 100) year += year < 30 ? 2000 : 1900;
  return StartOfYear(year).AddMonths(std::int64_t{args.Long(1)} - 1).AddDays(std::int64_t{args.Long(2)} - 1);
}

Variant TimeSerial(const Arguments& args) {
  return DateTime::FromMilliseconds(args.Long(0) * kHour + args.Long(1) * kMinute + args.Long(2) * kSecond);
}

bool Abbreviates(const Arguments& args) { return args.Has(1) && BoolOf(args[1]); }

Variant MonthName(const Arguments& args) {
  const std::size_t month = args.Size(0, 1);
  Require(month <= kMonthsInYear, Fault::kInvalidArgument);
  return base::kMonthNames[month - 1].substr(0, Abbreviates(args) ? 3 : TextView::npos);
}

Variant WeekdayName(const Arguments& args) {
  const std::size_t day = args.Size(0, 1);
  Require(day <= kDaysInWeek, Fault::kInvalidArgument);
  const std::size_t index = (day - 1 + FirstDayOfWeek(args, 2) - kMonday + kDaysInWeek) % kDaysInWeek;
  return Abbreviates(args) ? kShortDays[index] : base::kDayNames[index];
}

Variant FormatDateTime(const Arguments& args) {
  Require(!args[0].IsNull(), Fault::kTypeMismatch);
  const DateTime date = args.ShownDate(0);
  const base::DateParts parts = date.Parts();
  // In the order of vbGeneralDate to vbShortTime.
  const CString forms[] = {
      TextOf(date), base::Format(L"%d %s %d", parts.day, kMonthsInDates[parts.month - 1], parts.year),
      date.DateText(), date.TimeText(), base::Format(L"%02d:%02d", parts.hour, parts.minute)};
  const std::size_t form = args.Has(1) ? args.Size(1) : 0;
  Require(form < std::size(forms), Fault::kInvalidArgument);
  return forms[form];
}

}  // namespace

float SecondsSinceMidnight() {
  constexpr std::int64_t kHundredth = kSecond / 100;
  const std::int64_t hundredths = TimeOf(DateTime::Now()).milliseconds() / kHundredth;
  return static_cast<float>(static_cast<double>(hundredths * kHundredth) / kSecond);
}

std::vector<Function> DateFunctions() {
  using A = const Arguments&;
  constexpr auto kNullInFirst = Function::kNullInFirst;
  constexpr auto kNullInSecond = Function::kNullInSecond;
  constexpr auto kNullInThird = Function::kNullInThird;
  constexpr auto kNullInNone = Function::kNullInNone;
  constexpr auto kValues = Function::Takes::kValues;
  return {
      {L"Now", 0, 0, [](A) -> Variant { return Now(); }},
      {L"Date", 0, 0, [](A) -> Variant { return Now().Date(); }},
      {L"Time", 0, 0, [](A) -> Variant { return TimeOf(Now()); }},
      {L"Timer", 0, 0, [](A) -> Variant { return SecondsSinceMidnight(); }},
      {L"Year", 1, 1, Part<Unit::kYear>, kNullInFirst},
      {L"Month", 1, 1, Part<Unit::kMonth>, kNullInFirst},
      {L"Day", 1, 1, Part<Unit::kDay>, kNullInFirst},
      {L"Weekday", 1, 2, Part<Unit::kWeekday>, kNullInFirst},
      {L"Hour", 1, 1, Part<Unit::kHour>, kNullInFirst},
      {L"Minute", 1, 1, Part<Unit::kMinute>, kNullInFirst},
      {L"Second", 1, 1, Part<Unit::kSecond>, kNullInFirst},
      {L"DatePart", 2, 4, DatePart, kNullInSecond},
      {L"DateAdd", 3, 3, DateAdd, kNullInThird},
      {L"DateDiff", 3, 4, DateDiff, kNullInSecond | kNullInThird},
      {L"DateSerial", 3, 3, DateSerial},
      {L"TimeSerial", 3, 3, TimeSerial},
      {L"DateValue", 1, 1, [](A a) -> Variant { return a.ShownDate(0).Date(); }},
      {L"TimeValue", 1, 1, [](A a) -> Variant { return TimeOf(a.ShownDate(0)); }},
      {L"MonthName", 1, 2, MonthName, kNullInNone, kValues, Function::kNullInAll},
      {L"WeekdayName", 1, 3, WeekdayName},
      {L"FormatDateTime", 1, 2, FormatDateTime, kNullInNone, kValues, kNullInSecond},
  };
}

}  // namespace vbscript
