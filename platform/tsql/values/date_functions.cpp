#include "platform/base/calendar.h"
#include "platform/base/text.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/dates.h"
#include "platform/tsql/values/failure.h"
#include "platform/tsql/values/functions.h"

// Weeks begin on Monday, as they do for a server set up in Polish.
namespace tsql {
namespace {

using base::DateParts;
using base::DateTime;

constexpr std::int64_t kDay = DateTime::kMillisecondsPerDay;

// An argument of a date type.
DateTime DateAt(const Invocation& in, std::size_t index, const Type& type) {
  if (type.kind == TypeKind::kDateTime2) return DateTimeAt(in.integer(index));
  return DateTime::FromMilliseconds(in.integer(index));
}

DateTime NewYear(DateTime date) { return *DateTime::FromParts({date.Parts().year, 1, 1}); }

int DayOfYear(DateTime date) {
  return static_cast<int>((date.milliseconds() - NewYear(date).milliseconds()) / kDay) + 1;
}

template <int DateParts::*kField>
int Field(DateTime date) {
  return date.Parts().*kField;
}

struct DatePart {
  TextView names[3];
  // Its length: in months or else in milliseconds.
  int months;
  std::int64_t milliseconds;
  int (*of)(DateTime);
};

constexpr DatePart kParts[] = {
    {{L"year", L"yy", L"yyyy"}, 12, 0, Field<&DateParts::year>},
    {{L"quarter", L"qq", L"q"}, 3, 0, [](DateTime date) { return (date.Parts().month + 2) / 3; }},
    {{L"month", L"mm", L"m"}, 1, 0, Field<&DateParts::month>},
    {{L"dayofyear", L"dy", L"y"}, 0, kDay, DayOfYear},
    {{L"day", L"dd", L"d"}, 0, kDay, Field<&DateParts::day>},
    {{L"week", L"wk", L"ww"},
     0,
     7 * kDay,
     [](DateTime date) { return (DayOfYear(date) + NewYear(date).Weekday() - 2) / 7 + 1; }},
    {{L"weekday", L"dw", L"w"}, 0, kDay, [](DateTime date) { return date.Weekday(); }},
    {{L"hour", L"hh", L"hh"}, 0, 3'600'000, Field<&DateParts::hour>},
    {{L"minute", L"mi", L"n"}, 0, 60'000, Field<&DateParts::minute>},
    {{L"second", L"ss", L"s"}, 0, 1000, Field<&DateParts::second>},
    {{L"millisecond", L"ms", L"ms"}, 0, 1, Field<&DateParts::millisecond>},
};

Value Now(const Invocation&) {
  return AtTicks(Wide{DateTime::Now().milliseconds()} * kTicksPerMillisecond, kDateTimeType);
}

template <int DateParts::*kField>
Value FieldOf(const Invocation& in) {
  return Field<kField>(DateAt(in, 0, in.call.first));
}

Value PartOf(const Invocation& in) { return kParts[in.integer(0)].of(DateAt(in, 1, in.call.second)); }

Value NameOfPart(const Invocation& in) {
  const DatePart& part = kParts[in.integer(0)];
  const int number = part.of(DateAt(in, 1, in.call.second));
  if (part.names[0] == L"month") return CString(base::kMonthNames[number - 1]);
  return part.names[0] == L"weekday" ? CString(base::kDayNames[number - 1]) : std::to_wstring(number);
}

// The result has the type of the date.
Value DateAdd(const Invocation& in) {
  const DatePart& part = kParts[in.integer(0)];
  const Type& type = in.call.result;
  if (IsDateOnly(type) && !part.months && part.milliseconds < kDay) {
    Refuse(L"Funkcja DATEADD nie dodaje części '%ls' do wartości typu date.", part.names[0]);
  }
  const std::int64_t ticks = TicksOf(in.arguments[2], type);
  const Wide count = in.integer(1);
  if (!part.months) return AtTicks(ticks + count * part.milliseconds * kTicksPerMillisecond, type);
  const DateTime date = DateTimeAt(ticks);
  const Wide rest = ticks - Wide{date.milliseconds()} * kTicksPerMillisecond;
  return AtTicks(
      Wide{date.AddMonths(in.integer(1) * part.months).milliseconds()} * kTicksPerMillisecond + rest, type);
}

// How many boundaries of the part lie between a distant past and the date.
std::int64_t Boundaries(const DatePart& part, DateTime date) {
  // A Sunday before every date: DATEDIFF's weeks begin on Sunday whatever the language.
  constexpr std::int64_t kOrigin = (1 - 700'000) * kDay;
  if (!part.months) return (date.milliseconds() - kOrigin) / part.milliseconds;
  const DateParts parts = date.Parts();
  return (parts.year * 12 + parts.month - 1) / part.months;
}

Value DateDiff(const Invocation& in) {
  const DatePart& part = kParts[in.integer(0)];
  return Fit(
      Boundaries(part, DateAt(in, 2, in.call.second)) - Boundaries(part, DateAt(in, 1, in.call.second)),
      kIntType);
}

Value DateFromParts(const Invocation& in) {
  const auto field = [&](std::size_t index) { return static_cast<int>(in.integer(index)); };
  const std::optional<DateTime> date = DateTime::FromParts({field(0), field(1), field(2)});
  if (!date) Fail(DB_E_CANTCONVERTVALUE, L"Nie ma daty %ld-%ld-%ld.", field(0), field(1), field(2));
  return date->milliseconds();
}

Value EndOfMonth(const Invocation& in) {
  const DateTime date = DateAt(in, 0, in.call.first).Date();
  return date.AddDays(1 - date.Parts().day).AddMonths(in.IntegerOr(1, 0) + 1).AddDays(-1).milliseconds();
}

// Whether the text converts to a datetime.
Value IsDate(const Invocation& in) {
  if (in.arguments[0].is_null()) return 0;
  if (in.call.first == kDateTimeType) return 1;
  if (in.text(0).empty()) return 0;
  try {
    Convert(in.arguments[0], in.call.first, kDateTimeType);
    return 1;
  } catch (const Error&) {
    return 0;
  }
}

constexpr Function kFunctions[] = {
    {L"GETDATE", "", kDateTimeType, Now},
    {L"CURRENT_TIMESTAMP", "", kDateTimeType, Now},
    {L"YEAR", "d", kIntType, FieldOf<&DateParts::year>},
    {L"MONTH", "d", kIntType, FieldOf<&DateParts::month>},
    {L"DAY", "d", kIntType, FieldOf<&DateParts::day>},
    {L"DATEPART", "pd", kIntType, PartOf},
    {L"DATENAME", "pd", {TypeKind::kVarChar, 30}, NameOfPart},
    {L"DATEADD", "pmd", {}, DateAdd, Function::Returns::kTypeOfLast},
    {L"DATEDIFF", "pdd", kIntType, DateDiff},
    {L"DATEFROMPARTS", "iii", kDateType, DateFromParts},
    {L"EOMONTH", "D|i", kDateType, EndOfMonth},
    {.name = L"ISDATE", .parameters = "w", .result = kIntType, .run = IsDate, .takes_null = true},
};

}  // namespace

std::optional<int> FindDatePart(TextView name) {
  for (int part = 0; part < std::ssize(kParts); ++part) {
    for (const TextView known : kParts[part].names) {
      if (base::EqualsNoCase(name, known)) return part;
    }
  }
  return std::nullopt;
}

std::span<const Function> DateFunctions() { return kFunctions; }

}  // namespace tsql
