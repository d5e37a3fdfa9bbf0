#include "platform/tsql/syntax/parser.h"

namespace tsql::syntax {
namespace {

using Kind = Expression::Kind;

constexpr std::pair<std::string_view, Comparison> kComparisons[] = {
    {"=", Comparison::kEqual},          {"<>", Comparison::kNotEqual},    {"!=", Comparison::kNotEqual},
    {"<", Comparison::kLess},           {"<=", Comparison::kLessOrEqual}, {">", Comparison::kGreater},
    {">=", Comparison::kGreaterOrEqual}};

ExpressionPtr Compared(ExpressionPtr left, Comparison comparison, ExpressionPtr right) {
  return Make(
      {.kind = Kind::kCompare, .operands = {std::move(left), std::move(right)}, .comparison = comparison});
}

ExpressionPtr NegatedIf(bool negated, ExpressionPtr condition) {
  return negated ? Make({Kind::kNot, {std::move(condition)}}) : condition;
}

}  // namespace

ExpressionPtr Parser::AsCondition(ExpressionPtr expression) const {
  if (!expression->is_condition()) Reject(L"oczekiwano warunku");
  return expression;
}

ExpressionPtr Parser::AsScalar(ExpressionPtr expression) const {
  if (expression->is_condition()) Reject(L"warunek nie jest wartością");
  return expression;
}

ExpressionPtr Parser::Logical(Kind kind, std::string_view key, ExpressionPtr (Parser::*operand)()) {
  ExpressionPtr first = (this->*operand)();
  if (!At(key)) return first;
  std::vector<ExpressionPtr> operands{AsCondition(first)};
  while (Accept(key)) operands.push_back(AsCondition((this->*operand)()));
  return Make({kind, std::move(operands)});
}

ExpressionPtr Parser::Negation() {
  if (!Accept("NOT")) return Predicate();
  const Nesting nesting(*this);
  return NegatedIf(true, AsCondition(Negation()));
}

ExpressionPtr Parser::Predicate() {
  if (Accept("EXISTS")) return Make({.kind = Kind::kExists, .query = Parenthesized(&Parser::WholeQuery)});
  const ExpressionPtr subject = Sum();
  if (subject->is_condition()) return subject;
  for (const auto& [key, comparison] : kComparisons) {
    if (!Accept(key)) continue;
    if (AtAny({"ALL", "ANY", "SOME"}) && At("(", 1)) Unsupported();
    return Compared(subject, comparison, Scalar());
  }
  if (Accept("IS")) {
    const bool negated = Accept("NOT");
    Expect("NULL");
    return NegatedIf(negated, Make({Kind::kIsNull, {subject}}));
  }
  if (!AtAny({"NOT", "LIKE", "IN", "BETWEEN"})) return subject;
  const bool negated = Accept("NOT");
  return NegatedIf(negated, Test(subject));
}

ExpressionPtr Parser::Test(const ExpressionPtr& subject) {
  if (Accept("LIKE")) {
    std::vector<ExpressionPtr> operands{subject, Scalar()};
    if (Accept("ESCAPE")) operands.push_back(Scalar());
    return Make({Kind::kLike, std::move(operands)});
  }
  if (Accept("BETWEEN")) {
    const ExpressionPtr low = Compared(subject, Comparison::kGreaterOrEqual, Scalar());
    Expect("AND");
    return Make({Kind::kAnd, {low, Compared(subject, Comparison::kLessOrEqual, Scalar())}});
  }
  Expect("IN");
  if (At("SELECT", 1)) {
    return Make({.kind = Kind::kIn, .operands = {subject}, .query = Parenthesized(&Parser::WholeQuery)});
  }
  std::vector<ExpressionPtr> operands = ParenthesizedList(&Parser::Scalar);
  if (operands.size() == 1 && operands[0]->kind == Kind::kSubquery) {
    return Make({.kind = Kind::kIn, .operands = {subject}, .query = operands[0]->query});
  }
  operands.insert(operands.begin(), subject);
  return Make({Kind::kIn, std::move(operands)});
}

ExpressionPtr Parser::Arithmetic(std::initializer_list<std::string_view> signs,
                                 ExpressionPtr (Parser::*operand)()) {
  ExpressionPtr left = (this->*operand)();
  if (!AtAny(signs)) return left;
  for (Nesting nesting(*this); AtAny(signs); nesting.Deepen()) {
    AsScalar(left);
    const CString sign(Take().text);
    left = Make({Kind::kOperator, {left, AsScalar((this->*operand)())}, sign});
  }
  return left;
}

ExpressionPtr Parser::Unary() {
  const Nesting nesting(*this);
  if (Accept("+")) return AsScalar(Unary());
  // A number read with its minus sign may be one that it could not be read without.
  if (At("-") && Peek(1).kind == TokenKind::kLiteral && Peek(1).slot == kNoSlot && IsNumberLiteral(Peek(1))) {
    Take();
    Literal literal = ReadLiteral(Take(), true);
    return Constant(std::move(literal.value), literal.type);
  }
  if (AtAny({"-", "~"})) {
    const CString sign(Take().text);
    return Make({Kind::kOperator, {AsScalar(Unary())}, sign});
  }
  ExpressionPtr value = Primary();
  if (At("COLLATE")) Unsupported();
  return value;
}

ExpressionPtr Parser::Primary() {
  if (Peek().kind == TokenKind::kLiteral) {
    if (Peek().slot != kNoSlot) return Make({.kind = Kind::kVariable, .slot = Take().slot});
    Literal literal = ReadLiteral(Take());
    return Constant(std::move(literal.value), literal.type);
  }
  if (AtVariable()) return Make({.kind = Kind::kVariable, .slot = VariableSlot()});
  if (Peek().kind == TokenKind::kVariable || At("CURRENT_TIMESTAMP")) {
    return Make({.kind = Kind::kFunction, .name = CString(Take().text)});
  }
  if (Accept("NULL")) return Constant({});
  if (Accept("CASE")) return Case();
  if (At("(")) {
    if (!At("SELECT", 1)) return Parenthesized(&Parser::Disjunction);
    return Make({.kind = Kind::kSubquery, .query = Parenthesized(&Parser::WholeQuery)});
  }
  if (At("(", 1)) {
    if (AtAny({"CAST", "TRY_CAST", "CONVERT", "TRY_CONVERT"})) return Conversion();
    if (AtIdentifier() || AtAny({"LEFT", "RIGHT"})) return FunctionCall();
  }
  return ColumnOrUserFunction();
}

ExpressionPtr Parser::Case() {
  const ExpressionPtr subject = At("WHEN") ? nullptr : Scalar();
  std::vector<ExpressionPtr> operands;
  do {
    Expect("WHEN");
    operands.push_back(subject ? Compared(subject, Comparison::kEqual, Scalar()) : Condition());
    Expect("THEN");
    operands.push_back(Scalar());
  } while (At("WHEN"));
  operands.push_back(Accept("ELSE") ? Scalar() : Constant({}));
  Expect("END");
  return Make({Kind::kCase, std::move(operands)});
}

ExpressionPtr Parser::Conversion() {
  const bool cast = Peek().key.ends_with("CAST");
  Expression conversion{.kind = Kind::kConvert, .name = base::Upper(Take().text)};
  Expect("(");
  if (cast) {
    conversion.operands.push_back(Scalar());
    Expect("AS");
    conversion.target = DataType();
  } else {
    conversion.target = DataType();
    Expect(",");
    conversion.operands.push_back(Scalar());
    if (Accept(",")) conversion.operands.push_back(Scalar());
  }
  Expect(")");
  return Make(std::move(conversion));
}

ExpressionPtr Parser::FunctionCall() {
  Expression call{.kind = Kind::kFunction, .name = base::Upper(Take().text)};
  Expect("(");
  if (call.name == L"IIF") {
    call = {Kind::kCase, {Condition()}};
    for (int i = 0; i < 2; ++i) {
      Expect(",");
      call.operands.push_back(Scalar());
    }
  } else if (call.name.starts_with(L"COUNT") && Accept("*")) {
    // Every row has this constant.
    call.operands.push_back(Constant(1));
  } else if (!At(")")) {
    call.distinct = !Accept("ALL") && Accept("DISTINCT");
    call.operands = List(&Parser::Scalar);
  }
  if (At("FROM")) Unsupported();
  Expect(")");
  if (call.name == L"ROW_NUMBER" && call.operands.empty()) {
    call.kind = Kind::kRowNumber;
    Expect("OVER");
    Expect("(");
    if (Accept("PARTITION", "BY")) call.operands = List(&Parser::Scalar);
    if (!Accept("ORDER", "BY")) Reject();
    call.order = List(&Parser::OrderItem);
    Expect(")");
  }
  if (At("OVER")) Unsupported();
  return Make(std::move(call));
}

ExpressionPtr Parser::ColumnOrUserFunction() {
  std::vector<CString> parts = DottedName();
  if (At("(") && !At("SELECT", 1)) {
    const Name name = ToName(std::move(parts));
    return Make({Kind::kUserFunction, CallArguments(), name.object, name.database});
  }
  const CString qualifier = parts.size() > 1 ? parts[parts.size() - 2] : CString();
  return Make({.kind = Kind::kColumn, .name = std::move(parts.back()), .qualifier = qualifier});
}

std::vector<ExpressionPtr> Parser::CallArguments() {
  if (Accept("(", ")")) return {};
  return ParenthesizedList(&Parser::ScalarOrDefault);
}

ExpressionPtr Parser::AssignedValue(const ExpressionPtr& target) {
  if (Accept("=")) return Scalar();
  if (!AtAny({"+=", "-=", "*=", "/="})) Reject();
  const CString sign(1, Take().text[0]);
  return Make({Kind::kOperator, {target, Scalar()}, sign});
}

}  // namespace tsql::syntax
