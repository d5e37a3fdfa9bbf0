#include "platform/vbscript/runtime/operators.h"

#include <cmath>
#include <limits>

#include "platform/vbscript/runtime/values.h"

namespace vbscript {
namespace {

using enum Operator;

VARTYPE WiderInteger(const Variant& a, const Variant& b) {
  for (const VARTYPE type : {VT_I8, VT_I4, VT_I2}) {
    if (a.vt() == type || b.vt() == type) return type;
  }
  return VT_UI1;
}

Variant IntegerOf(const Variant& value) {
  const Variant number = NumberOf(value);
  return number.IsInteger() ? number : Variant(number.ToLong());
}

// Nothing on overflow.
std::optional<std::int64_t> CombineIntegers(Operator op, std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  const bool overflow = op == kAdd        ? __builtin_add_overflow(a, b, &result)
                        : op == kSubtract ? __builtin_sub_overflow(a, b, &result)
                                          : __builtin_mul_overflow(a, b, &result);
  return overflow ? std::nullopt : std::optional(result);
}

// A Single with a Byte, an Integer or a Single gives a Single, as long as it holds the result.
Variant InSingleIfNarrow(const Variant& a, const Variant& b, double result) {
  const auto narrow = [](const Variant& value) {
    return value.vt() == VT_R4 || value.vt() == VT_I2 || value.vt() == VT_UI1;
  };
  const bool single = (a.vt() == VT_R4 || b.vt() == VT_R4) && narrow(a) && narrow(b);
  if (!single || std::abs(result) > std::numeric_limits<float>::max()) return result;
  return static_cast<float>(result);
}

// Adds, subtracts or multiplies numbers. Amounts stay exact, unless multiplied by a floating-point number.
Variant CombineNumbers(Operator op, const Variant& a, const Variant& b) {
  if (a.IsInteger() && b.IsInteger()) {
    if (const auto exact = CombineIntegers(op, a.ToInt64(), b.ToInt64()))
      return WholeNumber(*exact, WiderInteger(a, b));
  } else if (a.vt() == VT_CY || b.vt() == VT_CY) {
    if (op == kAdd) return a.ToMoney() + b.ToMoney();
    if (op == kSubtract) return a.ToMoney() - b.ToMoney();
    if (a.vt() == b.vt() || a.IsInteger() || b.IsInteger()) {
      return a.ToMoney().Times(b.ToMoney(), base::Rounding::kHalfEven);
    }
  }
  const double x = a.ToDouble();
  const double y = b.ToDouble();
  return InSingleIfNarrow(a, b, Finite(op == kAdd ? x + y : op == kSubtract ? x - y : x * y));
}

Variant Concatenate(const Variant& a, const Variant& b) {
  if (a.IsNull() && b.IsNull()) return a;
  CString text = a.IsNull() ? CString() : TextOf(a);
  const CString tail = b.IsNull() ? CString() : TextOf(b);
  CheckTextLength(text.size() + tail.size());
  text += tail;
  return text;
}

Variant AddOrSubtract(Operator op, const Variant& a, const Variant& b) {
  const bool joins = (IsText(a) && (IsText(b) || b.IsEmpty())) || (a.IsEmpty() && IsText(b));
  if (op == kAdd && joins) return Concatenate(a, b);
  const Variant result = CombineNumbers(op, NumberOf(a), NumberOf(b));
  const int dates = (a.vt() == VT_DATE) + (b.vt() == VT_DATE);
  const bool gives_date = dates == 1 || (dates == 2 && op == kAdd);
  return gives_date ? Variant(result.ToDate()) : result;
}

Variant DivideWhole(Operator op, const Variant& a, const Variant& b) {
  const std::int64_t divisor = b.ToInt64();
  Require(divisor != 0, Fault::kDivisionByZero);
  // The processor traps on the least integer divided by -1.
  if (divisor == -1) return op == kModulo ? WholeNumber(0, WiderInteger(a, b)) : Negate(a);
  return WholeNumber(op == kModulo ? a.ToInt64() % divisor : a.ToInt64() / divisor, WiderInteger(a, b));
}

Variant Calculate(Operator op, const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return Variant::Null();
  if (op == kAdd || op == kSubtract) return AddOrSubtract(op, a, b);
  if (op == kMultiply) return CombineNumbers(op, NumberOf(a), NumberOf(b));
  if (op == kModulo || op == kDivideWhole) return DivideWhole(op, IntegerOf(a), IntegerOf(b));
  const double x = NumberOf(a).ToDouble();
  const double y = NumberOf(b).ToDouble();
  if (op == kPower) return Finite(std::pow(x, y));
  Require(y != 0, Fault::kDivisionByZero);
  return Finite(x / y);
}

// With one side unknown, And is decided only by a false other side, and Or only by a true one.
Variant LogicWithNull(Operator op, const Variant& other) {
  if (other.IsNull() || op == kXor) return Variant::Null();
  return BoolOf(other) == (op == kOr) ? other : Variant::Null();
}

// And, Or or Xor, bit by bit.
Variant Logic(Operator op, const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return LogicWithNull(op, a.IsNull() ? b : a);
  const Variant left = IntegerOf(a);
  const Variant right = IntegerOf(b);
  const std::int64_t x = left.ToInt64();
  const std::int64_t y = right.ToInt64();
  const std::int64_t bits = op == kAnd ? x & y : op == kOr ? x | y : x ^ y;
  if (a.vt() == VT_BOOL && b.vt() == VT_BOOL) return bits != 0;
  return WholeNumber(bits, WiderInteger(left, right));
}

void MatchTypes(Variant& text, bool text_is_literal, Variant& other, bool other_is_literal) {
  if (!IsText(text) || IsText(other) || other.IsNullOrEmpty()) return;
  if (other.vt() == VT_DATE) {
    if (const auto date = base::DateTime::Parse(text.text())) text = *date;
  } else if (other_is_literal && other.vt() != VT_BOOL) {
    text = NumberOf(text);
  } else if (text_is_literal) {
    other = TextOf(other);
  }
}

// A Double beside a Single is compared at the Single's precision.
void MatchPrecision(const Variant& single, Variant& other) {
  if (single.vt() != VT_R4 || other.vt() != VT_R8) return;
  const double value = other.ToDouble();
  if (std::abs(value) <= std::numeric_limits<float>::max()) other = static_cast<float>(value);
}

Variant Compare(Operator op, Variant a, Variant b, Literals literals) {
  MatchTypes(a, literals.left, b, literals.right);
  MatchTypes(b, literals.right, a, literals.left);
  MatchPrecision(a, b);
  MatchPrecision(b, a);
  const com::Ordering order = com::Compare(a, b);
  if (order == com::Ordering::kNull) return Variant::Null();
  if (order == com::Ordering::kEqual) return op == kEqual || op == kLessOrEqual || op == kGreaterOrEqual;
  if (order == com::Ordering::kLess) return op == kNotEqual || op == kLess || op == kLessOrEqual;
  return op == kNotEqual || op == kGreater || op == kGreaterOrEqual;
}

}  // namespace

Variant Negate(const Variant& operand) { return Calculate(kSubtract, Variant(SHORT{0}), ValueOf(operand)); }

Variant Not(const Variant& operand) {
  const Variant value = ValueOf(operand);
  if (value.IsNull()) return value;
  if (value.vt() == VT_BOOL) return !value.ToBool();
  const Variant integer = IntegerOf(value);
  if (integer.vt() == VT_UI1) return static_cast<std::uint8_t>(~integer.ToLong());
  return WholeNumber(~integer.ToInt64(), integer.vt());
}

Variant Apply(Operator op, Variant left, Variant right, Literals literals) {
  if (op == kIs) {
    Require(left.IsObject() && right.IsObject(), Fault::kObjectRequired);
    return com::SameObject(left.object(), right.object());
  }
  Variant a = ValueOf(std::move(left));
  Variant b = ValueOf(std::move(right));
  switch (op) {
    case kImp:
      return Logic(kOr, Not(a), b);
    case kEqv:
      return Not(Logic(kXor, a, b));
    case kXor:
    case kOr:
    case kAnd:
      return Logic(op, a, b);
    case kEqual:
    case kNotEqual:
    case kLess:
    case kLessOrEqual:
    case kGreater:
    case kGreaterOrEqual:
      return Compare(op, std::move(a), std::move(b), literals);
    case kConcatenate:
      return Concatenate(a, b);
    default:
      return Calculate(op, a, b);
  }
}

}  // namespace vbscript
