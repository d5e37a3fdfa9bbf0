#include "platform/tsql/values/date_text.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/tsql/values/dates.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

using Order = DateOrder;

struct Style {
  int number;
  // Y yyyy, y yy, M mm, N the month's short name, D dd, d the day padded with a blank; H hh, h the hour
  // of twelve padded with a blank, m mi, s ss, A AM or PM; F the fraction after a point, C the
  // milliseconds after a colon, G the fraction unless a datetime has none. Other letters stand as they are.
  TextView pattern;
  Order order = Order::kDayMonthYear;
};

constexpr Style kStyles[] = {
    {0, L"N d Y h:mA"},
    {1, L"M/D/y", Order::kMonthDayYear},
    {2, L"y.M.D", Order::kYearMonthDay},
    {3, L"D/M/y"},
    {4, L"D.M.y"},
    {5, L"D-M-y"},
    {6, L"D N y"},
    {7, L"N D, y", Order::kMonthDayYear},
    {8, L"H:m:s"},
    {9, L"N d Y h:m:sCA"},
    {10, L"M-D-y", Order::kMonthDayYear},
    {11, L"y/M/D", Order::kYearMonthDay},
    {12, L"yMD", Order::kYearMonthDay},
    {13, L"D N Y H:m:sC"},
    {14, L"H:m:sC"},
    {20, L"Y-M-D H:m:s", Order::kYearMonthDay},
    {21, L"Y-M-D H:m:sF", Order::kYearMonthDay},
    {22, L"M/D/y h:m:s A", Order::kMonthDayYear},
    {23, L"Y-M-D", Order::kYearMonthDay},
    {24, L"H:m:s"},
    {25, L"Y-M-D H:m:sF", Order::kYearMonthDay},
    {100, L"N d Y h:mA"},
    {101, L"M/D/Y", Order::kMonthDayYear},
    {102, L"Y.M.D", Order::kYearMonthDay},
    {103, L"D/M/Y"},
    {104, L"D.M.Y"},
    {105, L"D-M-Y"},
    {106, L"D N Y"},
    {107, L"N D, Y", Order::kMonthDayYear},
    {108, L"H:m:s"},
    {109, L"N d Y h:m:sCA"},
    {110, L"M-D-Y", Order::kMonthDayYear},
    {111, L"Y/M/D", Order::kYearMonthDay},
    {112, L"YMD", Order::kYearMonthDay},
    {113, L"D N Y H:m:sC"},
    {114, L"H:m:sC"},
    {120, L"Y-M-D H:m:s", Order::kYearMonthDay},
    {121, L"Y-M-D H:m:sF", Order::kYearMonthDay},
    {126, L"Y-M-DTH:m:sG", Order::kYearMonthDay},
};
// The styles of time zones and of the Hijri calendar.
constexpr int kUnsupportedStyles[] = {127, 130, 131};

// Those that a date and a datetime2 take when CONVERT names none.
constexpr Style kDateStyle{0, L"Y-M-D"};
constexpr Style kDateTime2Style{0, L"Y-M-D H:m:sF"};

constexpr TextView kMonths = L"JanFebMarAprMayJunJulAugSepOctNovDec";

const Style& FindStyle(int number) {
  const auto found = std::ranges::find(kStyles, number, &Style::number);
  if (found != std::end(kStyles)) return *found;
  if (std::ranges::count(kUnsupportedStyles, number)) Refuse(L"Styl daty %ld nie jest obsługiwany.", number);
  Refuse(L"%ld nie jest numerem stylu daty.", number);
}

const Style& StyleFor(const Type& type, int number) {
  if (number == 0 && IsDateOnly(type)) return kDateStyle;
  if (number == 0 && type.kind == TypeKind::kDateTime2) return kDateTime2Style;
  const Style& style = FindStyle(number);
  if (IsDateOnly(type) && style.pattern.find_first_of(L"Yy") == TextView::npos) {
    Refuse(L"Styl %ld nie jest obsługiwany w konwersji typu date.", number);
  }
  return style;
}

struct Moment {
  base::DateParts parts;
  // Ticks since the last whole second.
  std::int64_t fraction;
  int digits;
};

CString Fraction(const Moment& moment, wchar_t point) {
  if (moment.digits == 0) return {};
  const Wide value = DivideRounded(moment.fraction, PowerOfTen(7 - moment.digits));
  return point + base::PadLeft(std::to_wstring(static_cast<std::int64_t>(value)), moment.digits, L'0');
}

CString Expand(wchar_t letter, const Moment& moment, bool datetime) {
  const base::DateParts& parts = moment.parts;
  switch (letter) {
    case L'Y':
      return base::Format(L"%04d", parts.year);
    case L'y':
      return base::Format(L"%02d", parts.year % 100);
    case L'M':
      return base::Format(L"%02d", parts.month);
    case L'N':
      return CString(kMonths.substr((parts.month - 1) * 3, 3));
    case L'D':
      return base::Format(L"%02d", parts.day);
    case L'd':
      return base::Format(L"%2d", parts.day);
    case L'H':
      return base::Format(L"%02d", parts.hour);
    case L'h':
      return base::Format(L"%2d", (parts.hour + 11) % 12 + 1);
    case L'm':
      return base::Format(L"%02d", parts.minute);
    case L's':
      return base::Format(L"%02d", parts.second);
    case L'A':
      return parts.hour < 12 ? L"AM" : L"PM";
    case L'F':
      return Fraction(moment, L'.');
    case L'C':
      return datetime ? base::Format(L":%03d", parts.millisecond) : Fraction(moment, L'.');
    case L'G':
      return datetime && parts.millisecond == 0 ? CString() : Fraction(moment, L'.');
    default:
      return {letter};
  }
}

}  // namespace

DateOrder OrderOfStyle(int style) { return FindStyle(style).order; }

void RequireDateStyle(const Type& type, int style) { StyleFor(type, style); }

CString FormatDate(std::int64_t ticks, const Type& type, int style) {
  const Style& chosen = StyleFor(type, style);
  const bool datetime = type == kDateTimeType;
  const std::int64_t second = ticks - ((ticks % kTicksPerSecond) + kTicksPerSecond) % kTicksPerSecond;
  Moment moment{DateTimeAt(ticks).Parts(), ticks - second, FractionDigits(type)};
  // A datetime shows the milliseconds that it stands for.
  if (datetime)
    moment.parts.millisecond = static_cast<int>(DivideRounded(moment.fraction, kTicksPerMillisecond));
  CString text;
  for (const wchar_t letter : chosen.pattern) text += Expand(letter, moment, datetime);
  return text;
}

}  // namespace tsql
