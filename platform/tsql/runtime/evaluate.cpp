#include "platform/tsql/runtime/evaluate.h"

#include <array>
#include <optional>

#include <boost/container/small_vector.hpp>

#include "platform/base/encoding.h"
#include "platform/tsql/values/collation.h"

namespace tsql {
namespace {

using Kind = plan::Expression::Kind;
using Operands = std::span<const plan::ExpressionPtr>;

Value Compared(const Value& a, Comparison comparison, const Value& b) {
  if (a.is_null() || b.is_null()) return {};
  const int order = Compare(a, b);
  // By Comparison.
  const bool holds[] = {order == 0, order != 0, order<0, order <= 0, order> 0, order >= 0};
  return holds[static_cast<int>(comparison)];
}

// A variable or a constant where it is held; null for any other expression.
const Value* HeldValue(const plan::Expression& expression, const Evaluator& evaluate) {
  return expression.kind == Kind::kVariable   ? &evaluate.variables[expression.index]
         : expression.kind == Kind::kConstant ? &expression.value
                                              : nullptr;
}

// A variable or a constant, read where it is held; for any other expression, its computed value. A use that
// only reads a value takes it from here, so that no variable's text is copied for it.
class Operand {
 public:
  Operand(const plan::Expression& expression, const Evaluator& evaluate)
      : held_(HeldValue(expression, evaluate)) {
    if (!held_) held_ = &computed_.emplace(evaluate(expression));
  }
  Operand(const Operand&) = delete;
  Operand& operator=(const Operand&) = delete;

  const Value& operator*() const { return *held_; }
  const Value* operator->() const { return held_; }

 private:
  std::optional<Value> computed_;
  const Value* held_;
};

// OR when `decisive` is true, AND when it is false.
template <class Test>
Value AnyIs(bool decisive, Operands operands, const Test& test) {
  Value result = !decisive;
  for (const plan::ExpressionPtr& operand : operands) {
    const Value value = test(*operand);
    if (value.is_null()) result = {};
    if (!value.is_null() && value.is_true() == decisive) return decisive;
  }
  return result;
}

// Functions are called per row, mostly with a few arguments: those live on the stack, and a variable or a
// constant is read where it is held.
Value Called(const Call& call, Operands operands, const Evaluator& evaluate) {
  boost::container::small_vector<Value, 4> computed;
  boost::container::small_vector<const Value*, 4> arguments;
  // Room for all, so that none moves while the others are computed.
  computed.reserve(operands.size());
  for (const plan::ExpressionPtr& operand : operands) {
    const Value* held = HeldValue(*operand, evaluate);
    arguments.push_back(held ? held : &computed.emplace_back(evaluate(*operand)));
  }
  return Invoke(call, std::span<const Value* const>(arguments.data(), arguments.size()),
                evaluate.environment);
}

// LIKE with a pattern read before, which is no null.
Value Matched(const LikePattern& pattern, const plan::Expression& text, const Evaluator& evaluate) {
  const Operand matched(text, evaluate);
  if (matched->is_null()) return {};
  return pattern.Matches(matched->text());
}

Value Concatenated(Operands operands, const Evaluator& evaluate) {
  // Mostly a text and a few characters: the parts are gathered first, so that the text is made at its size.
  constexpr std::size_t kFew = 4;
  if (operands.size() <= kFew) {
    boost::container::small_vector<Value, kFew> computed;
    std::array<const Value*, kFew> parts;
    computed.reserve(operands.size());
    std::size_t size = 0;
    for (std::size_t i = 0; i < operands.size(); ++i) {
      const Value* held = HeldValue(*operands[i], evaluate);
      parts[i] = held ? held : &computed.emplace_back(evaluate(*operands[i]));
      if (parts[i]->is_null()) return {};
      size += parts[i]->text().size();
    }
    CString text;
    text.reserve(size);
    for (std::size_t i = 0; i < operands.size(); ++i) base::AppendJoiningHalves(text, parts[i]->text());
    return text;
  }
  CString text;
  for (const plan::ExpressionPtr& operand : operands) {
    const Operand part(*operand, evaluate);
    if (part->is_null()) return {};
    base::AppendJoiningHalves(text, part->text());
  }
  return text;
}

Value Coalesced(Operands operands, const Evaluator& evaluate) {
  for (const plan::ExpressionPtr& operand : operands) {
    if (Value value = evaluate(*operand); !value.is_null()) return value;
  }
  return {};
}

Value Chosen(Operands operands, const Evaluator& evaluate) {
  for (; operands.size() > 1; operands = operands.subspan(2)) {
    if (evaluate(*operands[0]).is_true()) return evaluate(*operands[1]);
  }
  return evaluate(*operands[0]);
}

}  // namespace

Value Evaluator::operator()(const plan::Expression& expression) const {
  const Evaluator& evaluate = *this;
  const Operands operands = expression.operands;
  switch (expression.kind) {
    case Kind::kConstant:
      return expression.value;
    case Kind::kVariable:
      return variables[expression.index];
    case Kind::kColumn:
      return rows->ValueAt(row, expression.index);
    case Kind::kCall:
      if (expression.pattern) return Matched(*expression.pattern, *operands[0], evaluate);
      return Called(expression.call, operands, evaluate);
    case Kind::kConcatenate:
      return Concatenated(operands, evaluate);
    case Kind::kCoalesce:
      return Coalesced(operands, evaluate);
    case Kind::kCase:
      return Chosen(operands, evaluate);
    case Kind::kCompare: {
      const Operand left(*operands[0], evaluate);
      const Operand right(*operands[1], evaluate);
      return Compared(*left, expression.comparison, *right);
    }
    case Kind::kAnd:
    case Kind::kOr:
      return AnyIs(expression.kind == Kind::kOr, operands, evaluate);
    case Kind::kNot:
      return Compared(*Operand(*operands[0], evaluate), Comparison::kEqual, 0);
    case Kind::kIsNull:
      return Operand(*operands[0], evaluate)->is_null();
    case Kind::kIn: {
      const Operand subject(*operands[0], evaluate);
      return AnyIs(true, operands.subspan(1), [&](const plan::Expression& item) {
        return Compared(*subject, Comparison::kEqual, *Operand(item, evaluate));
      });
    }
    default:
      throw std::logic_error("only an engine computes queries and aggregates");
  }
}

}  // namespace tsql
