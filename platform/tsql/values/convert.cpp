#include "platform/tsql/values/convert.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/tsql/values/binary.h"
#include "platform/tsql/values/collation.h"
#include "platform/tsql/values/date_text.h"
#include "platform/tsql/values/dates.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

template <class T>
bool InRange(Wide number) {
  return number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max();
}

bool Fits(Wide number, const Type& type) {
  switch (type.kind) {
    case TypeKind::kTinyInt:
      return InRange<std::uint8_t>(number);
    case TypeKind::kSmallInt:
      return InRange<SHORT>(number);
    case TypeKind::kInt:
    case TypeKind::kSmallMoney:
      return InRange<LONG>(number);
    case TypeKind::kDecimal:
      if (type.length > 0 && type.length <= kMaxDigits) {
        return (number < 0 ? -number : number) < PowerOfTen(type.length);
      }
      [[fallthrough]];
    default:
      return InRange<std::int64_t>(number);
  }
}

TextView WithoutBlanks(TextView text) {
  while (text.starts_with(L' ')) text.remove_prefix(1);
  return WithoutTrailingBlanks(text);
}

bool IsCurrencySymbol(wchar_t c) {
  constexpr std::pair<wchar_t, wchar_t> kSymbols[] = {{L'$', L'$'},     {0xA2, 0xA5},     {0x9F2, 0x9F3},
                                                      {0xE3F, 0xE3F},   {0x17DB, 0x17DB}, {0x20A0, 0x20B1},
                                                      {0xFDFC, 0xFDFC}, {0xFE69, 0xFE69}, {0xFF04, 0xFF04},
                                                      {0xFFE0, 0xFFE1}, {0xFFE5, 0xFFE6}};
  return std::ranges::any_of(kSymbols,
                             [c](const auto& range) { return c >= range.first && c <= range.second; });
}

// An amount may have a currency symbol before its digits, and its sign before or after that.
CString WithoutCurrency(TextView text) {
  const std::size_t symbol = text.starts_with(L'-') || text.starts_with(L'+');
  if (text.size() <= symbol || !IsCurrencySymbol(text[symbol])) return CString(text);
  return CString(text.substr(0, symbol)) + CString(text.substr(symbol + 1));
}

Value TextToExact(TextView text, const Type& to) {
  const CString amount = IsMoney(to) ? WithoutCurrency(WithoutBlanks(text)) : CString();
  const TextView trimmed = IsMoney(to) ? TextView(amount) : WithoutBlanks(text);
  if (trimmed.empty() && to.kind != TypeKind::kDecimal) return 0;
  if (to.kind == TypeKind::kBit && base::EqualsNoCase(trimmed, L"true")) return 1;
  if (to.kind == TypeKind::kBit && base::EqualsNoCase(trimmed, L"false")) return 0;
  const std::optional<Decimal> number = ParseDecimal(trimmed);
  if (!number || (IsInteger(to) && number->scale > 0)) Unreadable(text, to);
  return Fit(Rescale(number->digits, number->scale, ScaleOf(to)), to);
}

Value RealToExact(double number, const Type& to) {
  if (to.kind == TypeKind::kBit) return number != 0;
  const long double scaled = number * static_cast<long double>(PowerOfTen(ScaleOf(to)));
  if (!(std::fabs(scaled) < 1e19L)) Overflow(to);
  return Fit(static_cast<Wide>(IsInteger(to) ? scaled : std::round(scaled)), to);
}

Value ToExact(const Value& value, const Type& from, const Type& to) {
  if (IsText(from)) return TextToExact(value.text(), to);
  if (IsFloat(from)) return RealToExact(value.real(), to);
  if (IsBinary(from)) return BytesToExact(value.bytes(), to);
  if (IsDateTime(from)) return DateToExact(value, from, to);
  const Wide number = value.integer();
  if (to.kind == TypeKind::kBit) return number != 0;
  if (from.kind == TypeKind::kDecimal && IsInteger(to)) return Fit(number / PowerOfTen(from.scale), to);
  return Fit(Rescale(number, ScaleOf(from), ScaleOf(to)), to);
}

double ToReal(const Value& value, const Type& from) {
  if (IsExact(from)) {
    return static_cast<double>(value.integer()) / static_cast<double>(PowerOfTen(ScaleOf(from)));
  }
  if (IsFloat(from)) return value.real();
  if (IsDateTime(from)) return DateToReal(value, from);
  if (!IsText(from)) NotConvertible(from, kFloatType);
  if (WithoutBlanks(value.text()).empty()) return 0;
  const std::optional<double> number = ParseReal(value.text());
  if (!number) Unreadable(value.text(), kFloatType);
  return *number;
}

Value ToDate(const Value& value, const Type& from, const Type& to, int style) {
  if (IsDateTime(from)) return AtTicks(TicksOf(value, from), to);
  if (IsText(from)) {
    const std::optional<DateText> date = ParseDate(WithoutBlanks(value.text()), style);
    // A datetime has no more than milliseconds to show.
    if (!date || (to == kDateTimeType && date->digits > FractionDigits(to))) Unreadable(value.text(), to);
    return AtTicks(date->ticks, to);
  }
  if (IsBinary(from)) Unsupported(from, to);
  return NumberToDate(ToReal(value, from), from, to);
}

CString ExactToText(std::int64_t number, int scale) {
  CString text = std::to_wstring(number);
  if (scale == 0) return text;
  text = base::PadLeft(TextView(text).substr(number < 0), scale + 1, L'0');
  text.insert(text.size() - scale, 1, L'.');
  return number < 0 ? L'-' + text : text;
}

CString MoneyToText(std::int64_t scaled, int style) {
  CString text = base::Money::FromScaled(scaled).ToText(style == 2 ? 4 : 2);
  if (style != 1) return text;
  const std::size_t first_digit = text.starts_with(L'-');
  for (std::size_t end = text.find(L'.'); end > first_digit + 3; end -= 3) text.insert(end - 3, 1, L',');
  return text;
}

// By style 1, 2 and 3 in the scientific form with 8, 16 and 17 digits; else with at most six, as %g.
CString RealToText(double number, int style) {
  constexpr const wchar_t* kPatterns[] = {L"%g", L"%.7e", L"%.15e", L"%.16e"};
  RequireStyle(kFloatType, kTextType, style);
  CString text = base::Format(kPatterns[style >= 1 && style <= 3 ? style : 0], number);
  // The server writes three digits of an exponent.
  const std::size_t exponent = text.find(L'e');
  if (exponent != CString::npos && text.size() - exponent == 4) text.insert(exponent + 2, 1, L'0');
  return text;
}

CString ToText(const Value& value, const Type& from, const Type& to, int style) {
  if (IsText(from)) return value.text();
  if (IsMoney(from)) return MoneyToText(value.integer(), style);
  if (IsFloat(from)) return RealToText(value.real(), style);
  if (IsDateTime(from)) return FormatDate(TicksOf(value, from), from, style);
  if (IsBinary(from)) return BytesToText(value.bytes(), style, IsUnicode(to));
  return ExactToText(value.integer(), ScaleOf(from));
}

bool Exceeds(std::size_t size, const Type& type) {
  return type.length >= 0 && size > static_cast<std::size_t>(type.length);
}

Value FitText(CString text, const Type& type) {
  const bool padded = IsFixedText(type) && type.length >= 0;
  if (padded || Exceeds(text.size(), type)) text.resize(type.length, L' ');
  return text;
}

}  // namespace

void Overflow(const Type& type) {
  if (type.kind != TypeKind::kDecimal) {
    Fail(DB_E_DATAOVERFLOW, L"Przepełnienie arytmetyczne: wartość nie mieści się w typie %ls.", NameOf(type));
  }
  if (type.length <= kMaxDigits) {
    Fail(DB_E_DATAOVERFLOW, L"Przepełnienie arytmetyczne: wartość nie mieści się w typie decimal(%ld,%ld).",
         type.length, type.scale);
  }
  Fail(DB_E_DATAOVERFLOW,
       L"Przepełnienie arytmetyczne: wartość typu decimal(%ld,%ld) ma więcej niż %ld cyfr.", type.length,
       type.scale, kMaxDigits);
}

void Unreadable(TextView text, const Type& to) {
  Fail(DB_E_CANTCONVERTVALUE, L"Nie można przekształcić tekstu '%ls' na typ %ls.", text, NameOf(to));
}

void NotConvertible(const Type& from, const Type& to) {
  Fail(DB_E_CANTCONVERTVALUE, L"Konwersja typu %ls na typ %ls jest niedozwolona.", NameOf(from), NameOf(to));
}

void Unsupported(const Type& from, const Type& to) {
  Refuse(L"Konwersja typu %ls na typ %ls nie jest obsługiwana.", NameOf(from), NameOf(to));
}

void WrongStyle(int style, const Type& from, const Type& to) {
  Refuse(L"Styl %ld nie jest dozwolony przy konwersji typu %ls na typ %ls.", style, NameOf(from), NameOf(to));
}

Wide PowerOfTen(int exponent) {
  Wide power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

Wide DivideRounded(Wide dividend, Wide divisor) {
  const Wide half = (divisor < 0 ? -divisor : divisor) / 2;
  return (dividend < 0 ? dividend - half : dividend + half) / divisor;
}

Wide Rescale(Wide number, int from_scale, int to_scale) {
  if (from_scale == to_scale) return number;
  if (from_scale > to_scale) return DivideRounded(number, PowerOfTen(from_scale - to_scale));
  if (__builtin_mul_overflow(number, PowerOfTen(to_scale - from_scale), &number))
    Overflow(DecimalType(kMaxPrecision, to_scale));
  return number;
}

Value Fit(Wide number, const Type& type) {
  if (type.kind == TypeKind::kBit) return number != 0;
  if (!Fits(number, type)) Overflow(type);
  return static_cast<std::int64_t>(number);
}

Value FitReal(double number, const Type& type) {
  const bool real = type.kind == TypeKind::kReal;
  if (!std::isfinite(number) || (real && std::fabs(number) > std::numeric_limits<float>::max()))
    Overflow(type);
  return real ? static_cast<float>(number) : number;
}

std::optional<Decimal> ParseDecimal(TextView text) {
  constexpr std::size_t kLongest = 37;
  text = WithoutBlanks(text);
  const bool negative = text.starts_with(L'-');
  if (negative || text.starts_with(L'+')) text.remove_prefix(1);
  if (text.empty() || text == L"." || text.size() > kLongest) return std::nullopt;
  Decimal number;
  bool in_fraction = false;
  for (const wchar_t c : text) {
    if (c == L'.' && !in_fraction) {
      in_fraction = true;
      continue;
    }
    if (!base::IsDigit(c)) return std::nullopt;
    number.digits = number.digits * 10 + (c - L'0');
    number.scale += in_fraction;
  }
  if (negative) number.digits = -number.digits;
  return number;
}

std::optional<double> ParseReal(TextView text) {
  text = WithoutBlanks(text);
  const std::string narrow = base::ToUtf8(text.substr(text.starts_with(L'+')));
  const char* const end = narrow.data() + narrow.size();
  double number = 0;
  const auto [stop, error] = std::from_chars(narrow.data(), end, number);
  if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

Value Convert(const Value& value, const Type& from, const Type& to, int style) {
  if (value.is_null()) return {};
  if (IsExact(to)) return ToExact(value, from, to);
  if (IsFloat(to)) return FitReal(ToReal(value, from), to);
  if (IsDateTime(to)) return ToDate(value, from, to, style);
  if (IsBinary(to)) return Resized(ToBytes(value, from, style), from, to);
  CString text = ToText(value, from, to, style);
  if (IsNumber(from) && Exceeds(text.size(), to)) {
    // The server shows a star for an integer that has no room in a text of one byte per character.
    if (!IsInteger(from) || IsUnicode(to)) Overflow(to);
    text = L"*";
  }
  return FitText(std::move(text), to);
}

Value Convert(Value&& value, const Type& from, const Type& to, int style) {
  if (!value.is_text() || !IsText(from) || !IsText(to)) return Convert(std::as_const(value), from, to, style);
  return FitText(std::move(value).TakeText(), to);
}

Value TextForStorage(CString text, const Type& to) {
  if (!Exceeds(WithoutTrailingBlanks(text).size(), to)) return FitText(std::move(text), to);
  Fail(DB_E_DATAOVERFLOW, L"Tekst jest za długi i zostałby obcięty (największa długość: %ld).", to.length);
}

Value ConvertForStorage(const Value& value, const Type& from, const Type& to) {
  if (value.is_null()) return {};
  if (IsText(to)) return TextForStorage(ToText(value, from, to, 0), to);
  const bool cut_at_end = IsText(from) || IsBinary(from);
  if (IsBinary(to) && cut_at_end && Exceeds(ToBytes(value, from, 0).size(), to)) {
    Fail(DB_E_DATAOVERFLOW, L"Dane są za długie i zostałyby obcięte (największa długość: %ld).", to.length);
  }
  return Convert(value, from, to);
}

bool ConvertsUnchanged(const Type& from, const Type& to) {
  if (from == to) return true;
  if (IsInteger(from) && IsInteger(to)) return from.kind <= to.kind;
  if (IsExact(from) && to.kind == TypeKind::kDecimal && to.scale == ScaleOf(from)) {
    return to.length >= PrecisionOf(from);
  }
  const bool variable_text = to.kind == TypeKind::kVarChar || to.kind == TypeKind::kNVarChar;
  if ((IsText(from) && variable_text) || (IsBinary(from) && to.kind == TypeKind::kBinary)) {
    return to.length < 0 || (from.length >= 0 && from.length <= to.length);
  }
  if (from.kind == TypeKind::kDateTime2 && to.kind == TypeKind::kDateTime2) return from.scale <= to.scale;
  if (IsMoney(from) && to == kMoneyType) return true;
  if (IsFloat(from) && to == kFloatType) return true;
  return from.kind == to.kind && to == kDateTimeType;
}

}  // namespace tsql
