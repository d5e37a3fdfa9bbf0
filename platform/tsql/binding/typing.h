#pragma once

#include <functional>
#include "platform/tsql/plan.h"

// The rules of types: these build typed expressions out of typed operands.
namespace tsql::plan {

// No statement may have more nodes.
inline constexpr int kMaxWeight = 200'000;
[[noreturn]] void TooComplex();

ExpressionPtr Make(Expression expression);
ExpressionPtr Constant(Value value, const Type& type);
// `name` is a function's name, or one of the binder's own such as "$CONVERT".
ExpressionPtr MakeCall(TextView name, const Type& result, Expressions operands);

// The NULL keyword takes any type.
bool IsNull(const Expression& expression);
bool Contains(const Expression& expression, const std::function<bool(const Expression&)>& test);
bool HasQuery(const Expression& expression);

// The type that both convert to without loss, by the server's order of precedence.
Type CommonType(const Type& a, const Type& b);
Type CommonType(const Expressions& expressions);

// The same expression, said to be of a type that holds each of its values as it stands.
ExpressionPtr Retyped(const Expression& expression, const Type& type);
// Raises for a conversion that the server makes only when asked, or not at all.
ExpressionPtr Converted(const ExpressionPtr& expression, const Type& type);
// The conversion that CAST and CONVERT ask for.
ExpressionPtr Cast(const ExpressionPtr& expression, const Type& type);
Expressions Converted(Expressions expressions, const Type& type);
ExpressionPtr Stored(const ExpressionPtr& expression, const TableColumn& column);
ExpressionPtr AsText(const ExpressionPtr& expression);
ExpressionPtr AsNumber(const ExpressionPtr& expression);

ExpressionPtr Compared(const ExpressionPtr& left, Comparison comparison, const ExpressionPtr& right);
ExpressionPtr Concatenated(const Expressions& texts);
ExpressionPtr Unary(wchar_t sign, const ExpressionPtr& operand);
ExpressionPtr Binary(wchar_t sign, ExpressionPtr left, ExpressionPtr right);
// Pairs of condition and result, then the ELSE result.
ExpressionPtr Case(Expressions operands);
// The text, the pattern and perhaps the escape character.
ExpressionPtr Matches(Expressions operands);
// A call of a function that SQL can name, whose arguments are checked against its parameters.
ExpressionPtr BuiltInCall(const Function& function, Expressions arguments);

}  // namespace tsql::plan
