#include "platform/tsql/binding/typing.h"

#include "platform/tsql/values/collation.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/dates.h"
#include "platform/tsql/values/failure.h"

namespace tsql::plan {
namespace {

using Kind = Expression::Kind;

// The decimals that a quotient keeps at least, and that a product or quotient keeps of those it would
// have if its precision must be cut.
constexpr int kLeastScale = 6;
// Unless the whole part of a product or quotient needs more digits, its decimals fill the rest.
constexpr int kMostWholeDigits = kMaxPrecision - kLeastScale;

int Precedence(const Type& type) {
  // By TypeKind.
  constexpr int kRanks[] = {4, 5, 6, 7, 8, 11, 10, 13, 14, 2, 2, 1, 0, 3, 3, 9, 12, 15};
  return kRanks[static_cast<int>(type.kind)];
}

[[noreturn]] void WrongOperand(wchar_t sign, const Type& type) {
  Refuse(L"Operator %ls nie działa na typie %ls.", TextView(&sign, 1), NameOf(type));
}

// A decimal of the digits that a sum or a choice needs: the most whole digits of the operands, perhaps
// one more for a carry, and their most decimals. Beyond the most precision the decimals give way.
Type AlignedDecimal(int whole, int scale, int carry) {
  if (whole + scale + carry <= kMaxPrecision) return DecimalType(whole + scale + carry, scale);
  return DecimalType(kMaxPrecision, std::clamp(kMaxPrecision - whole, 0, scale));
}

// Beyond the most precision the whole part keeps its digits, and the decimals give way, but to no
// fewer than six unless the operands have fewer.
Type ProductDecimal(int precision, int scale) {
  if (precision <= kMaxPrecision) return DecimalType(precision, scale);
  const int whole = precision - scale;
  if (whole <= kMostWholeDigits) return DecimalType(kMaxPrecision, kMaxPrecision - whole);
  return DecimalType(kMaxPrecision, std::min(scale, kLeastScale));
}

// The server's rules for the precision and scale of a decimal result.
Type DecimalResult(wchar_t sign, const Type& left, const Type& right) {
  const int p1 = PrecisionOf(left), s1 = ScaleOf(left), p2 = PrecisionOf(right), s2 = ScaleOf(right);
  const int scale = std::max(s1, s2), whole = std::max(p1 - s1, p2 - s2);
  switch (sign) {
    case L'*':
      return ProductDecimal(p1 + p2 + 1, s1 + s2);
    case L'/': {
      const int quotient_scale = std::max(kLeastScale, s1 + p2 + 1);
      return ProductDecimal(p1 - s1 + s2 + quotient_scale, quotient_scale);
    }
    case L'%':
      return DecimalType(std::min(p1 - s1, p2 - s2) + scale, scale);
    default:
      return AlignedDecimal(whole, scale, 1);
  }
}

// Of operands that have their common type, or are exact.
Type ArithmeticType(wchar_t sign, const Type& left, const Type& right) {
  const Type type = CommonType(left, right);
  const bool bitwise = sign == L'&' || sign == L'|' || sign == L'^';
  const bool additive = sign == L'+' || sign == L'-';
  const bool allowed =
      bitwise ? IsInteger(type)
              : (IsNumber(type) && type.kind != TypeKind::kBit) || (additive && type == kDateTimeType);
  if (!allowed) WrongOperand(sign, type);
  return type.kind == TypeKind::kDecimal ? DecimalResult(sign, left, right) : type;
}

}  // namespace

void TooComplex() { Refuse(L"Polecenie jest zbyt złożone."); }

ExpressionPtr Make(Expression expression) {
  expression.weight = 1;
  for (const ExpressionPtr& operand : expression.operands) {
    if ((expression.weight += operand->weight) > kMaxWeight) TooComplex();
  }
  return std::make_shared<const Expression>(std::move(expression));
}

ExpressionPtr Constant(Value value, const Type& type) {
  return Make({.kind = Kind::kConstant, .type = type, .value = std::move(value)});
}

ExpressionPtr MakeCall(TextView name, const Type& result, Expressions operands) {
  Call call{FindFunction(name), result};
  if (!operands.empty()) call.first = operands[0]->type;
  if (operands.size() > 1) call.second = operands[1]->type;
  return Make({.kind = Kind::kCall, .type = result, .operands = std::move(operands), .call = call});
}

bool IsNull(const Expression& expression) {
  return expression.kind == Kind::kConstant && expression.value.is_null();
}

bool Contains(const Expression& expression, const std::function<bool(const Expression&)>& test) {
  return test(expression) || std::ranges::any_of(expression.operands, [&](const ExpressionPtr& operand) {
           return Contains(*operand, test);
         });
}

bool HasQuery(const Expression& expression) {
  return Contains(expression, [](const Expression& node) { return node.query != nullptr; });
}

Type CommonType(const Type& a, const Type& b) {
  if (a == b) return a;
  Type type = Precedence(a) >= Precedence(b) ? a : b;
  if (type.kind == TypeKind::kDecimal) {
    // The digits of a text are not known.
    if (IsText(a) || IsText(b))
      return DecimalType(kMaxPrecision, std::max<int>(type.scale, ScaleOf(kMoneyType)));
    const int whole = std::max(PrecisionOf(a) - ScaleOf(a), PrecisionOf(b) - ScaleOf(b));
    return AlignedDecimal(whole, std::max(ScaleOf(a), ScaleOf(b)), 0);
  }
  if (type.kind == TypeKind::kDateTime)
    return a == kDateTimeType || b == kDateTimeType ? kDateTimeType : kDateType;
  if (type.kind == TypeKind::kDateTime2) {
    // A datetime's 300ths of a second need all the decimals.
    const auto decimals = [](const Type& date) { return IsDateTime(date) ? FractionDigits(date) : 0; };
    return {TypeKind::kDateTime2, Type::kUnlimited,
            static_cast<std::uint8_t>(a == kDateTimeType || b == kDateTimeType
                                          ? kDateTime2Type.scale
                                          : std::max(decimals(a), decimals(b)))};
  }
  if (IsNumber(type)) return {type.kind};
  if (IsText(type)) type.kind = IsUnicode(a) || IsUnicode(b) ? TypeKind::kNVarChar : TypeKind::kVarChar;
  if (IsBinary(type)) type.kind = TypeKind::kBinary;
  type.length = a.length < 0 || b.length < 0 ? Type::kUnlimited : std::max(a.length, b.length);
  return type;
}

Type CommonType(const Expressions& expressions) {
  std::optional<Type> type;
  for (const ExpressionPtr& expression : expressions) {
    if (!IsNull(*expression)) type = type ? CommonType(*type, expression->type) : expression->type;
  }
  return type.value_or(kIntType);
}

ExpressionPtr Retyped(const Expression& expression, const Type& type) {
  Expression copy = expression;
  copy.type = type;
  return Make(std::move(copy));
}

namespace {

ExpressionPtr Conversion(const ExpressionPtr& expression, const Type& type, bool explicitly) {
  if (expression->type == type && expression->type.origin == type.origin) return expression;
  if (IsNull(*expression)) return Retyped(*expression, type);
  RequireConversion(expression->type, type, explicitly);
  if (ConvertsUnchanged(expression->type, type)) return Retyped(*expression, type);
  return MakeCall(L"$CONVERT", type, {expression});
}

}  // namespace

ExpressionPtr Converted(const ExpressionPtr& expression, const Type& type) {
  return Conversion(expression, type, false);
}

ExpressionPtr Cast(const ExpressionPtr& expression, const Type& type) {
  return Conversion(expression, type, true);
}

Expressions Converted(Expressions expressions, const Type& type) {
  for (ExpressionPtr& expression : expressions) expression = Converted(expression, type);
  return expressions;
}

ExpressionPtr Stored(const ExpressionPtr& expression, const TableColumn& column) {
  if (IsNull(*expression)) return expression;
  RequireConversion(expression->type, column.type, false);
  if (ConvertsUnchanged(expression->type, column.type)) return expression;
  if (IsExact(expression->type) && column.type == kBitType) return Converted(expression, kBitType);
  return MakeCall(L"$STORE", column.type, {expression, Constant(column.name, kTextType)});
}

ExpressionPtr AsText(const ExpressionPtr& expression) {
  return IsText(expression->type) ? expression : Converted(expression, kTextType);
}

ExpressionPtr AsNumber(const ExpressionPtr& expression) {
  if (!IsNumber(expression->type)) return Converted(expression, kFloatType);
  // The small integers count as int; a decimal keeps its precision.
  if (!IsInteger(expression->type)) return expression;
  return Converted(expression, CommonType(expression->type, kIntType));
}

ExpressionPtr Compared(const ExpressionPtr& left, Comparison comparison, const ExpressionPtr& right) {
  const Expressions operands{left, right};
  return Make({.kind = Kind::kCompare,
               .type = kBitType,
               .operands = Converted(operands, CommonType(operands)),
               .comparison = comparison});
}

ExpressionPtr Concatenated(const Expressions& texts) {
  const bool unicode =
      std::ranges::any_of(texts, [](const ExpressionPtr& text) { return IsUnicode(text->type); });
  const LONG most = unicode ? kMaxUnicodeLength : kMaxTextLength;
  Expression joined{Kind::kConcatenate, {unicode ? TypeKind::kNVarChar : TypeKind::kVarChar, 0}};
  LONG& length = joined.type.length;
  for (const ExpressionPtr& text : texts) {
    const bool bounded = length >= 0 && text->type.length >= 0 && text->type.length <= most - length;
    length = bounded ? length + text->type.length : Type::kUnlimited;
    const Expressions parts = text->kind == Kind::kConcatenate ? text->operands : Expressions{text};
    joined.operands.insert(joined.operands.end(), parts.begin(), parts.end());
  }
  return Make(std::move(joined));
}

// Binary values joined by +. One joined with a text becomes text.
ExpressionPtr Joined(const ExpressionPtr& left, const ExpressionPtr& right) {
  if (IsText(left->type) || IsText(right->type)) return Concatenated({AsText(left), AsText(right)});
  const LONG first = left->type.length, second = right->type.length;
  const bool bounded = first >= 0 && second >= 0 && first + second <= kMaxTextLength;
  return MakeCall(L"$+", {TypeKind::kBinary, bounded ? first + second : Type::kUnlimited}, {left, right});
}

ExpressionPtr Unary(wchar_t sign, const ExpressionPtr& operand) {
  if (IsNull(*operand)) return operand;
  if (sign == L'~' ? !IsInteger(operand->type) : !IsNumber(operand->type)) WrongOperand(sign, operand->type);
  if (sign == L'~') return MakeCall(L"$~", operand->type, {operand});
  return BuiltInCall(*FindFunction(L"$NEGATE"), {operand});
}

ExpressionPtr Binary(wchar_t sign, ExpressionPtr left, ExpressionPtr right) {
  if (IsNull(*left)) left = Converted(left, right->type);
  if (IsNull(*right)) right = Converted(right, left->type);
  const auto joins = [](const Type& type) { return IsText(type) || IsBinary(type); };
  if (sign == L'+' && joins(left->type) && joins(right->type)) return Joined(left, right);

  // Only a datetime counts as days, and only with a datetime or a number.
  for (const ExpressionPtr& side : {left, right}) {
    if (side->type == kDateType || side->type.kind == TypeKind::kDateTime2) WrongOperand(sign, side->type);
  }
  // Exact operands keep their own types, which the result's precision and scale follow.
  const Type common = CommonType(left->type, right->type);
  const auto operand = [&](const ExpressionPtr& side) {
    return IsExact(common) && IsExact(side->type) ? side : Converted(side, common);
  };
  left = operand(left);
  right = operand(right);
  return MakeCall(CString{L'$', sign}, ArithmeticType(sign, left->type, right->type), {left, right});
}

ExpressionPtr Case(Expressions operands) {
  const auto is_result = [&](std::size_t i) { return i % 2 == 1 || i + 1 == operands.size(); };
  Expressions results;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (is_result(i)) results.push_back(operands[i]);
  }
  const Type type = CommonType(results);
  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (is_result(i)) operands[i] = Converted(operands[i], type);
  }
  return Make({Kind::kCase, type, std::move(operands)});
}

namespace {

// A constant text that is not null.
bool IsConstantText(const Expression& expression) {
  return expression.kind == Kind::kConstant && expression.value.is_text();
}

}  // namespace

ExpressionPtr Matches(Expressions operands) {
  for (ExpressionPtr& operand : operands) operand = AsText(operand);
  ExpressionPtr match = MakeCall(L"$LIKE", kBitType, operands);
  // An escape that is not one character is refused as the call runs.
  if (IsConstantText(*operands[1]) &&
      (operands.size() == 2 || (IsConstantText(*operands[2]) && operands[2]->value.text().size() == 1))) {
    Expression read = *match;
    read.pattern = std::make_shared<const LikePattern>(
        operands[1]->value.text(), operands.size() > 2 ? operands[2]->value.text()[0] : 0);
    match = std::make_shared<const Expression>(std::move(read));
  }
  if (operands.size() > 2 || operands[0]->kind != Kind::kColumn || HasQuery(*operands[1])) return match;
  // The bounds add nothing to the meaning, but let the engine use an index.
  const auto bound = [&](Comparison comparison, TextView function) {
    return Compared(operands[0], comparison, MakeCall(function, kTextType, {operands[1]}));
  };
  return Make({Kind::kAnd,
               kBitType,
               {bound(Comparison::kGreaterOrEqual, L"$LIKE_FROM"),
                bound(Comparison::kLessOrEqual, L"$LIKE_TO"), match}});
}

}  // namespace tsql::plan
