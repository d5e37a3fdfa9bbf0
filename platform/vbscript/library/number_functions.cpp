#include <cmath>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/vbscript/library/library.h"
#include "platform/vbscript/runtime/operators.h"

namespace vbscript {
namespace {

constexpr std::size_t kMoneyDecimals = 4;
constexpr std::size_t kMostDecimals = 15;

Variant Fix(const Arguments& args) {
  const Variant number = NumberOf(args[0]);
  if (number.IsInteger()) return number;
  if (number.vt() == VT_CY) return number.ToMoney().Round(0, base::Rounding::kTowardZero);
  // Adding zero turns a negative zero into a plain one.
  const Variant whole = std::trunc(number.ToDouble()) + 0.0;
  return args[0].vt() == VT_DATE ? whole.ToDate() : whole;
}

Variant Int(const Arguments& args) {
  const Variant whole = Fix(args);
  const bool went_up = com::Compare(whole, NumberOf(args[0])) == com::Ordering::kGreater;
  return went_up ? Apply(Operator::kSubtract, whole, SHORT{1}) : whole;
}

// Keeps the type of a number, and so a boolean.
Variant Round(const Arguments& args) {
  const std::size_t decimals = args.Has(1) ? args.Size(1) : 0;
  if (args[0].vt() == VT_BOOL) return args[0];
  const Variant number = NumberOf(args[0]);
  if (number.IsInteger() || decimals > kMostDecimals) return number;
  if (number.vt() == VT_CY) {
    return number.ToMoney().Round(static_cast<int>(std::min(decimals, kMoneyDecimals)),
                                  base::Rounding::kHalfEven);
  }
  const double scale = std::pow(10.0, decimals);
  const double rounded = Finite(std::nearbyint(number.ToDouble() * scale) / scale + 0.0);
  return number.vt() == VT_R4 ? Variant(static_cast<float>(rounded)) : Variant(rounded);
}

// Rounds half away from zero and writes a decimal point.
CString FixedText(const Variant& number, std::size_t decimals) {
  if (number.vt() == VT_CY) {
    const std::size_t exact = std::min(decimals, kMoneyDecimals);
    return number.ToMoney().ToText(static_cast<int>(exact)) + CString(decimals - exact, L'0');
  }
  const double scale = std::pow(10.0, decimals);
  // Through its text, which has only the digits that count: 1.005 is stored as a little less than that.
  const double scaled = Variant(Variant(Finite(number.ToDouble() * scale)).ToText()).ToDouble();
  return base::Format(base::Format(L"%%.%df", decimals), std::round(scaled) / scale + 0.0);
}

// The Polish form. The options are: decimals, leading zero, parentheses for a negative number, digit groups.
CString Formatted(const Variant& value, const Arguments& args, TextView unit) {
  Require(!value.IsNull(), Fault::kTypeMismatch);
  const Variant number = NumberOf(value);
  const std::size_t decimals = args.LongOr(1, -1) == -1 ? 2 : args.Size(1);
  Require(decimals <= kMostDecimals, Fault::kInvalidArgument);
  CString text = base::Replace(FixedText(number, decimals), L".", L",");
  const bool negative = text.starts_with(L'-');
  if (negative) text.erase(0, 1);
  if (args.LongOr(2, -1) == 0 && text.starts_with(L"0,")) text.erase(0, 1);
  if (args.LongOr(4, -1) != 0) {
    for (std::size_t end = std::min(text.find(L','), text.size()); end > kDigitsInGroup;) {
      text.insert(end -= kDigitsInGroup, 1, L' ');
    }
  }
  text += unit;
  if (!negative) return text;
  return args.LongOr(3, 0) == -1 ? L'(' + text + L')' : L'-' + text;
}

Variant FormatPercent(const Arguments& args) {
  Require(!args[0].IsNull(), Fault::kTypeMismatch);
  return Formatted(Apply(Operator::kMultiply, NumberOf(args[0]), 100), args, L"%");
}

// A negative number is written as the two's complement of its type.
Variant Bits(const Arguments& args, TextView pattern) {
  const LONG number = args.Long(0);
  const std::int64_t bits =
      NumberOf(args[0]).vt() == VT_I2 ? static_cast<std::uint16_t>(number) : static_cast<ULONG>(number);
  return base::Format(pattern, bits);
}

Variant Log(const Arguments& args) {
  Require(args.Double(0) > 0, Fault::kInvalidArgument);
  return std::log(args.Double(0));
}

// Without a seed, the clock gives one.
Variant Randomize(const Arguments& args) {
  args.random().Randomize(args.Has(0) ? args.Double(0) : SecondsSinceMidnight());
  return {};
}

// A negative argument is a seed, and zero asks for the previous number again.
Variant Rnd(const Arguments& args) {
  const double choice = args.Has(0) ? args.Double(0) : 1;
  RandomNumbers& random = args.random();
  return choice < 0    ? random.Restart(static_cast<float>(choice))
         : choice == 0 ? random.Last()
                       : random.Next();
}

}  // namespace

std::vector<Function> NumberFunctions() {
  using A = const Arguments&;
  constexpr auto kNullInFirst = Function::kNullInFirst;
  constexpr auto kNullInNone = Function::kNullInNone;
  constexpr auto kValues = Function::Takes::kValues;
  // A Null number is a type mismatch, after a Null among the options.
  constexpr auto kOptions = Function::kNullInAll & ~kNullInFirst;
  return {
      {L"Abs", 1, 1, [](A a) { return a.Double(0) < 0 ? Negate(a[0]) : NumberOf(a[0]); }, kNullInFirst},
      {L"Fix", 1, 1, Fix, kNullInFirst},
      {L"Int", 1, 1, Int, kNullInFirst},
      {L"Round", 1, 2, Round, kNullInFirst},
      {L"Hex", 1, 1, [](A a) { return Bits(a, L"%X"); }, kNullInFirst},
      {L"Oct", 1, 1, [](A a) { return Bits(a, L"%o"); }, kNullInFirst},
      {L"Sgn", 1, 1, [](A a) { return WholeNumber((a.Double(0) > 0) - (a.Double(0) < 0)); }},
      {L"Sqr", 1, 1, [](A a) -> Variant { return Finite(std::sqrt(a.Double(0))); }},
      {L"Exp", 1, 1, [](A a) -> Variant { return Finite(std::exp(a.Double(0))); }},
      {L"Log", 1, 1, Log},
      {L"Sin", 1, 1, [](A a) -> Variant { return std::sin(a.Double(0)); }},
      {L"Cos", 1, 1, [](A a) -> Variant { return std::cos(a.Double(0)); }},
      {L"Tan", 1, 1, [](A a) -> Variant { return std::tan(a.Double(0)); }},
      {L"Atn", 1, 1, [](A a) -> Variant { return std::atan(a.Double(0)); }},
      {L"Rnd", 0, 1, Rnd},
      {L"Randomize", 0, 1, Randomize},
      {L"FormatNumber", 1, 5, [](A a) -> Variant { return Formatted(a[0], a, L""); }, kNullInNone, kValues,
       kOptions},
      {L"FormatCurrency", 1, 5, [](A a) -> Variant { return Formatted(a[0], a, L" zł"); }, kNullInNone,
       kValues, kOptions},
      {L"FormatPercent", 1, 5, FormatPercent, kNullInNone, kValues, kOptions},
  };
}

}  // namespace vbscript
