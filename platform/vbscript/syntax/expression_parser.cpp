#include <algorithm>

#include "platform/vbscript/runtime/operators.h"
#include "platform/vbscript/stack.h"
#include "platform/vbscript/syntax/parser.h"

namespace vbscript {
namespace {

using Kind = Expression::Kind;

struct BinaryOperator {
  TextView word;
  Operator op;
  int precedence;
};

constexpr int kComparisonPrecedence = 6;

// All of them associate to the left.
constexpr BinaryOperator kBinaryOperators[] = {
    {L"Imp", Operator::kImp, 1},
    {L"Eqv", Operator::kEqv, 2},
    {L"Xor", Operator::kXor, 3},
    {L"Or", Operator::kOr, 4},
    {L"And", Operator::kAnd, 5},
    {L"=", Operator::kEqual, kComparisonPrecedence},
    {L"<>", Operator::kNotEqual, kComparisonPrecedence},
    {L"<", Operator::kLess, kComparisonPrecedence},
    {L"<=", Operator::kLessOrEqual, kComparisonPrecedence},
    {L">", Operator::kGreater, kComparisonPrecedence},
    {L">=", Operator::kGreaterOrEqual, kComparisonPrecedence},
    {L"Is", Operator::kIs, kComparisonPrecedence},
    {L"&", Operator::kConcatenate, 7},
    {L"+", Operator::kAdd, 8},
    {L"-", Operator::kSubtract, 8},
    {L"Mod", Operator::kModulo, 9},
    {L"\\", Operator::kDivideWhole, 10},
    {L"*", Operator::kMultiply, 11},
    {L"/", Operator::kDivide, 11},
    {L"^", Operator::kPower, 12},
};

}  // namespace

Expression& Parser::NewExpression(Kind kind, const Expression* left) {
  Expression& expression = program_->expressions.emplace_back();
  expression.kind = kind;
  expression.left = left;
  return expression;
}

const Expression* Parser::ParseExpression(int lowest_precedence) {
  const Expression* left = ParseUnary();
  for (;;) {
    const auto* found =
        std::ranges::find_if(kBinaryOperators, [&](const auto& each) { return At(each.word); });
    if (found == std::end(kBinaryOperators) || found->precedence < lowest_precedence) return left;
    ++at_;
    Expression& binary = NewExpression(Kind::kBinary, left);
    binary.op = found->op;
    binary.right = ParseExpression(found->precedence + 1);
    left = &binary;
  }
}

Expressions Parser::ParseExpressions() {
  Expressions list;
  do {
    list.push_back(ParseExpression());
  } while (Accept(L","));
  return list;
}

const Expression* Parser::ParseUnary() {
  if (!HasStackRoom()) Fail(Fault::kOutOfStack);
  if (std::optional<Variant> value = ParseLiteral()) {
    Expression& literal = NewExpression(Kind::kLiteral);
    literal.literal = std::move(*value);
    return &literal;
  }
  if (Accept(L"+")) return &NewExpression(Kind::kGroup, ParseUnary());
  if (const bool is_not = Accept(L"Not"); is_not || Accept(L"-")) {
    Expression& unary =
        NewExpression(Kind::kUnary, is_not ? ParseExpression(kComparisonPrecedence) : ParseUnary());
    unary.op = is_not ? Operator::kNot : Operator::kNegate;
    return &unary;
  }
  const Expression* operand = ParsePrimary();
  while (At(L".") || At(L"(")) operand = At(L".") ? ParseMember(operand) : ParseIndex(operand);
  return operand;
}

const Expression* Parser::ParsePrimary() {
  if (At(L".")) return ParseMember(nullptr);
  if (Accept(L"(")) {
    const Expression* inner = ParseExpression();
    // Only a call without Call gets here with a list in parentheses.
    if (At(L",")) Fail(Fault::kParenthesesInCall);
    Expect(L")");
    return &NewExpression(Kind::kGroup, inner);
  }
  if (Accept(L"Me")) return &NewExpression(Kind::kMe);
  if (Accept(L"New")) {
    Expression& created = NewExpression(Kind::kNew);
    created.name = ParseName();
    return &created;
  }
  if (Peek().kind != Token::Kind::kName) Fail(Fault::kExpectedExpression);
  Expression& name = NewExpression(Kind::kName);
  name.name = ParseName();
  return &name;
}

std::optional<Variant> Parser::ParseLiteral() {
  if (Peek().kind == Token::Kind::kLiteral) return tokens_[at_++].literal;
  if (Peek(1).literal.IsNumber() && Accept(L"-")) return Negate(tokens_[at_++].literal);
  if (Accept(L"True")) return Variant(true);
  if (Accept(L"False")) return Variant(false);
  if (Accept(L"Empty")) return Variant();
  if (Accept(L"Null")) return Variant::Null();
  if (Accept(L"Nothing")) return Variant::Nothing();
  return std::nullopt;
}

const Expression* Parser::ParseMember(const Expression* object) {
  Expect(L".");
  if (Peek().kind != Token::Kind::kName) Fail(Fault::kExpectedName);
  Expression& member = NewExpression(Kind::kMember, object);
  member.name.text = tokens_[at_++].text;
  return &member;
}

const Expression* Parser::ParseIndex(const Expression* indexed) {
  Expect(L"(");
  Expression& index = NewExpression(Kind::kIndex, indexed);
  if (!At(L")")) index.args = ParseArguments();
  Expect(L")");
  return &index;
}

// What a statement assigns to or calls. In `Show (a + b) * 2` and `Show .Name` the head is `Show` alone.
const Expression* Parser::ParseStatementHead() {
  if (Peek().kind != Token::Kind::kName && !At(L".") && !At(L"Me")) Fail(Fault::kExpectedStatement);
  const Expression* head = ParsePrimary();
  for (;;) {
    if (At(L".") && !Peek().follows_blank) {
      head = ParseMember(head);
    } else if (At(L"(") && ParenthesesContinueHead()) {
      head = ParseIndex(head);
    } else {
      return head;
    }
  }
}

bool Parser::ParenthesesContinueHead() const {
  std::size_t ahead = 0;
  int depth = 0;
  do {
    depth += At(L"(", ahead) - At(L")", ahead);
    ++ahead;
  } while (depth > 0 && !AtLineEnd(ahead));
  return At(L"=", ahead) || At(L".", ahead) || At(L"(", ahead);
}

Expressions Parser::ParseArguments() {
  Expressions args;
  do {
    if (At(L",")) {
      Expression& omitted = NewExpression(Kind::kLiteral);
      omitted.literal = Variant::Missing();
      args.push_back(&omitted);
    } else {
      args.push_back(ParseExpression());
    }
  } while (Accept(L","));
  return args;
}

}  // namespace vbscript
