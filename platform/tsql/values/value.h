#pragma once

#include <variant>

#include "platform/tsql/types.h"

namespace tsql {

// A value without its type, which the binder knows. Money and decimals are scaled integers, a real is
// the double of its float, a datetime or a date counts the milliseconds of base::DateTime and a datetime2
// its ticks of 100 ns, and a condition is 1, 0 or null.
class Value {
 public:
  Value() = default;
  Value(std::int64_t number) : held_(number) {}
  Value(int number) : held_(std::int64_t{number}) {}
  Value(double number) : held_(number) {}
  Value(CString text) : held_(std::move(text)) {}
  Value(Bytes bytes) : held_(std::move(bytes)) {}

  bool is_null() const { return held_.index() == 0; }
  bool is_integer() const { return held_.index() == 1; }
  bool is_real() const { return held_.index() == 2; }
  bool is_text() const { return held_.index() == 3; }
  bool is_true() const { return is_integer() && integer() != 0; }

  std::int64_t integer() const { return std::get<std::int64_t>(held_); }
  double real() const { return std::get<double>(held_); }
  const CString& text() const { return std::get<CString>(held_); }
  const Bytes& bytes() const { return std::get<Bytes>(held_); }
  // The text, which the value gives up.
  CString TakeText() && { return std::move(std::get<CString>(held_)); }

  // Keeps the room of a text that it holds already.
  void AssignText(TextView text) {
    if (CString* held = std::get_if<CString>(&held_)) {
      held->assign(text);
    } else {
      held_ = CString(text);
    }
  }

  void AssignNull() { held_ = std::monostate(); }
  void AssignInteger(std::int64_t number) { held_ = number; }

  bool operator==(const Value&) const = default;

 private:
  std::variant<std::monostate, std::int64_t, double, CString, Bytes> held_;
};

// Orders two values of one type, neither of them null.
int Compare(const Value& a, const Value& b);

// Of the values of a decimal. Its type declares a precision of up to kMaxPrecision.
inline constexpr int kMaxDigits = 18;
inline constexpr int kMaxPrecision = 38;
inline constexpr LONG kMaxTextLength = 8000;
inline constexpr LONG kMaxUnicodeLength = 4000;

inline constexpr Type kBitType{TypeKind::kBit};
inline constexpr Type kIntType{TypeKind::kInt};
inline constexpr Type kBigIntType{TypeKind::kBigInt};
inline constexpr Type kMoneyType{TypeKind::kMoney};
inline constexpr Type kFloatType{TypeKind::kFloat};
inline constexpr Type kDateTimeType{TypeKind::kDateTime};
// A datetime whose scale says that it keeps no time of day.
inline constexpr Type kDateType{TypeKind::kDateTime, Type::kUnlimited, 0xFF};
inline constexpr Type kDateTime2Type{TypeKind::kDateTime2, Type::kUnlimited, 7};
inline constexpr Type kTextType{TypeKind::kVarChar};
inline constexpr Type kNameType{TypeKind::kVarChar, 128};
inline constexpr Type kBinaryType{TypeKind::kBinary};
inline constexpr Type kGuidType{TypeKind::kVarChar, 38, 0, Type::Origin::kGuid};

// Day 0 of the server, 1900-01-01.
inline constexpr std::int64_t kDayZero = 2 * base::DateTime::kMillisecondsPerDay;

constexpr Type DecimalType(int precision, int scale) {
  return {TypeKind::kDecimal, precision, static_cast<std::uint8_t>(scale)};
}
constexpr bool IsInteger(const Type& type) { return type.kind <= TypeKind::kBigInt; }
constexpr bool IsMoney(const Type& type) {
  return type.kind == TypeKind::kMoney || type.kind == TypeKind::kSmallMoney;
}
constexpr bool IsExact(const Type& type) { return type.kind <= TypeKind::kMoney || IsMoney(type); }
constexpr bool IsFloat(const Type& type) {
  return type.kind == TypeKind::kFloat || type.kind == TypeKind::kReal;
}
constexpr bool IsNumber(const Type& type) { return IsExact(type) || IsFloat(type); }
constexpr bool IsUnicode(const Type& type) {
  return type.kind == TypeKind::kNChar || type.kind == TypeKind::kNVarChar;
}
constexpr bool IsText(const Type& type) {
  return type.kind == TypeKind::kChar || type.kind == TypeKind::kVarChar || IsUnicode(type);
}
// Padded with blanks.
constexpr bool IsFixedText(const Type& type) {
  return type.kind == TypeKind::kChar || type.kind == TypeKind::kNChar;
}
constexpr bool IsBinary(const Type& type) {
  return type.kind == TypeKind::kBinary || type.kind == TypeKind::kFixedBinary;
}
// A date, or a date and a time of day.
constexpr bool IsDateTime(const Type& type) {
  return type.kind == TypeKind::kDateTime || type.kind == TypeKind::kDateTime2;
}
// The decimals of an exact type.
constexpr int ScaleOf(const Type& type) {
  return IsMoney(type) ? 4 : type.kind == TypeKind::kDecimal ? type.scale : 0;
}
// The digits of an exact type, as a decimal counts them; a text may have as many as a decimal can.
constexpr int PrecisionOf(const Type& type) {
  switch (type.kind) {
    case TypeKind::kBit:
      return 1;
    case TypeKind::kTinyInt:
      return 3;
    case TypeKind::kSmallInt:
      return 5;
    case TypeKind::kInt:
    case TypeKind::kSmallMoney:
      return 10;
    case TypeKind::kBigInt:
    case TypeKind::kMoney:
      return 19;
    case TypeKind::kDecimal:
      return type.length;
    default:
      return kMaxPrecision;
  }
}

// The type's name in messages.
TextView NameOf(const Type& type);

Variant ToVariant(const Value& value, const Type& type);
// Raises when the variant does not convert to `type` or does not fit it.
Value FromVariant(const Variant& variant, const Type& type);
// The same into `value`, for one value after another: a text takes the room of the one before.
void AssignFromVariant(Value& value, const Variant& variant, const Type& type);

}  // namespace tsql
