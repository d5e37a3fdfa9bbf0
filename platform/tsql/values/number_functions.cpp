#include <algorithm>
#include <cmath>

#include "platform/tsql/values/dates.h"
#include "platform/tsql/values/failure.h"
#include "platform/tsql/values/functions.h"

// Exact operands keep their own scales; the binder has made both operands floats, or both dates, when
// the result is one.
namespace tsql {
namespace {

bool IsReal(const Invocation& in) { return IsFloat(in.call.result); }
double Real(const Invocation& in, std::size_t index) { return in.arguments[index].real(); }

// An operand at the scale of the result.
Wide Aligned(const Invocation& in, std::size_t index) {
  return Rescale(in.integer(index), ScaleOf(index ? in.call.second : in.call.first), ScaleOf(in.call.result));
}

bool GivesDateTime(const Invocation& in) { return in.call.result == kDateTimeType; }

Wide Origin(const Invocation& in) { return GivesDateTime(in) ? kDayZero : 0; }

// A datetime keeps 300ths of a second.
Value Exact(Wide number, const Invocation& in) {
  return GivesDateTime(in) ? AtTicks(number * kTicksPerMillisecond, in.call.result)
                           : Fit(number, in.call.result);
}

void RequireDivisor(const Invocation& in) {
  if (IsReal(in) ? Real(in, 1) == 0 : in.integer(1) == 0) Refuse(L"Dzielenie przez zero.");
}

Value Add(const Invocation& in) {
  if (IsBinary(in.call.result)) {
    Bytes joined = in.arguments[0].bytes();
    joined.insert(joined.end(), in.arguments[1].bytes().begin(), in.arguments[1].bytes().end());
    return joined;
  }
  if (IsReal(in)) return FitReal(Real(in, 0) + Real(in, 1), in.call.result);
  return Exact(Aligned(in, 0) + Aligned(in, 1) - Origin(in), in);
}

Value Subtract(const Invocation& in) {
  if (IsReal(in)) return FitReal(Real(in, 0) - Real(in, 1), in.call.result);
  return Exact(Aligned(in, 0) - Aligned(in, 1) + Origin(in), in);
}

Value Multiply(const Invocation& in) {
  if (IsReal(in)) return FitReal(Real(in, 0) * Real(in, 1), in.call.result);
  const int scale = ScaleOf(in.call.first) + ScaleOf(in.call.second);
  const Wide product = Wide{in.integer(0)} * in.integer(1);
  return Fit(Rescale(product, scale, ScaleOf(in.call.result)), in.call.result);
}

Value Divide(const Invocation& in) {
  RequireDivisor(in);
  if (IsReal(in)) return FitReal(Real(in, 0) / Real(in, 1), in.call.result);
  const int scale = ScaleOf(in.call.result) + ScaleOf(in.call.second);
  return Fit(Rescale(in.integer(0), ScaleOf(in.call.first), scale) / in.integer(1), in.call.result);
}

Value Remainder(const Invocation& in) {
  RequireDivisor(in);
  if (IsReal(in)) return FitReal(std::fmod(Real(in, 0), Real(in, 1)), in.call.result);
  return Fit(Aligned(in, 0) % Aligned(in, 1), in.call.result);
}

Value BitAnd(const Invocation& in) { return in.integer(0) & in.integer(1); }
Value BitOr(const Invocation& in) { return in.integer(0) | in.integer(1); }
Value BitXor(const Invocation& in) { return in.integer(0) ^ in.integer(1); }

Value BitNot(const Invocation& in) {
  if (in.call.result.kind == TypeKind::kBit) return !in.integer(0);
  return in.call.result.kind == TypeKind::kTinyInt ? 0xFF - in.integer(0) : ~in.integer(0);
}

Value Negate(const Invocation& in) {
  return IsReal(in) ? Value(-Real(in, 0)) : Fit(-Wide{in.integer(0)}, in.call.result);
}

int SignOf(const Value& number) { return Compare(number, number.is_real() ? Value(0.0) : Value(0)); }

Value Abs(const Invocation& in) { return SignOf(in.arguments[0]) < 0 ? Negate(in) : in.arguments[0]; }

// Of a decimal, 1 at its scale, even when its precision has no room for a whole digit.
Value Sign(const Invocation& in) {
  const int sign = SignOf(in.arguments[0]);
  if (in.call.result.kind == TypeKind::kDecimal)
    return static_cast<std::int64_t>(sign * PowerOfTen(in.call.result.scale));
  return Convert(sign, kIntType, in.call.result);
}

Value Round(const Invocation& in) {
  const auto digits = static_cast<int>(std::clamp<std::int64_t>(in.integer(1), -kMaxDigits, kMaxDigits));
  const bool truncate = in.IntegerOr(2, 0) != 0;
  if (IsReal(in)) {
    const double factor = std::pow(10.0, digits), scaled = Real(in, 0) * factor;
    return FitReal((truncate ? std::trunc(scaled) : std::round(scaled)) / factor, in.call.result);
  }
  const Wide unit = PowerOfTen(ScaleOf(in.call.result) - digits);
  return Fit((truncate ? in.integer(0) / unit : DivideRounded(in.integer(0), unit)) * unit, in.call.result);
}

// The nearest whole number below (-1) or above (1).
template <int kDirection>
Value Whole(const Invocation& in) {
  if (IsReal(in)) return kDirection < 0 ? std::floor(Real(in, 0)) : std::ceil(Real(in, 0));
  const int scale = ScaleOf(in.call.first);
  const Wide unit = PowerOfTen(scale), rest = in.integer(0) % unit;
  const Wide whole = in.integer(0) - rest + (rest * kDirection > 0 ? unit * kDirection : 0);
  return Fit(Rescale(whole, scale, ScaleOf(in.call.result)), in.call.result);
}

Value Power(const Invocation& in) {
  const double number = Convert(in.arguments[0], in.call.first, kFloatType).real();
  const double exponent = Convert(in.arguments[1], in.call.second, kFloatType).real();
  return Convert(FitReal(std::pow(number, exponent)), kFloatType, in.call.result);
}

Value SquareRoot(const Invocation& in) { return FitReal(std::sqrt(Real(in, 0))); }

// An exponent does not count: "1E5" is a symbol to an accountant, and no integer can be made of it.
Value IsNumeric(const Invocation& in) {
  if (in.arguments[0].is_null()) return 0;
  return IsText(in.call.first) ? ParseDecimal(in.text(0)).has_value() : IsNumber(in.call.first);
}

constexpr auto kSame = Function::Returns::kTypeOfFirst;
constexpr auto kWhole = Function::Returns::kWholeOfFirst;

constexpr Function kFunctions[] = {
    {L"$+", "aa", {}, Add},
    {L"$-", "aa", {}, Subtract},
    {L"$*", "aa", {}, Multiply},
    {L"$/", "aa", {}, Divide},
    {L"$%", "aa", {}, Remainder},
    {L"$&", "aa", {}, BitAnd},
    {L"$|", "aa", {}, BitOr},
    {L"$^", "aa", {}, BitXor},
    {L"$~", "a", {}, BitNot},
    {L"$NEGATE", "n", {}, Negate, kSame},
    {L"ABS", "n", {}, Abs, kSame},
    {L"SIGN", "r", {}, Sign, kSame},
    {L"ROUND", "nk|k", {}, Round, kSame},
    {L"FLOOR", "r", {}, Whole<-1>, kWhole},
    {L"CEILING", "r", {}, Whole<1>, kWhole},
    {L"POWER", "xr", {}, Power, kSame},
    {L"SQRT", "f", kFloatType, SquareRoot},
    {.name = L"ISNUMERIC", .parameters = "a", .result = kIntType, .run = IsNumeric, .takes_null = true},
};

}  // namespace

std::span<const Function> NumberFunctions() { return kFunctions; }

}  // namespace tsql
