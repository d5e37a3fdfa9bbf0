#include "platform/sqlite/rewrite.h"

#include "platform/tsql/binding/typing.h"

namespace sqlite {
namespace {

namespace plan = tsql::plan;
using plan::Expression;
using plan::ExpressionPtr;
using plan::Expressions;
using Kind = Expression::Kind;

void AddConjuncts(const ExpressionPtr& condition, Expressions& conjuncts) {
  if (condition->kind != Kind::kAnd) return conjuncts.push_back(condition);
  for (const ExpressionPtr& operand : condition->operands) AddConjuncts(operand, conjuncts);
}

ExpressionPtr AllOf(Expressions conditions) {
  return conditions.empty() ? nullptr : plan::Make({Kind::kAnd, tsql::kBitType, std::move(conditions)});
}

}  // namespace

ExpressionPtr ExistsAsLookup(const plan::Query& query) {
  const bool plain = query.from && query.from->table && query.where && !query.top && !query.single_row &&
                     query.group_by.empty() && !HasQuery(*query.where);
  if (!plain) return nullptr;
  const auto reads = [&](const ExpressionPtr& expression, bool inner) {
    return Contains(*expression, [&](const Expression& node) {
      return node.kind == Kind::kColumn && (node.source == query.from->id) == inner;
    });
  };

  Expressions conjuncts, inner, outer, links;
  AddConjuncts(query.where, conjuncts);
  for (const ExpressionPtr& conjunct : conjuncts) {
    (!reads(conjunct, false) ? inner : !reads(conjunct, true) ? outer : links).push_back(conjunct);
  }
  if (links.size() != 1 || links[0]->kind != Kind::kCompare ||
      links[0]->comparison != tsql::Comparison::kEqual) {
    return nullptr;
  }
  ExpressionPtr key = links[0]->operands[0], sought = links[0]->operands[1];
  if (reads(sought, true)) std::swap(key, sought);
  // A plain column may have an index, which is better still.
  if (key->kind == Kind::kColumn || reads(key, false) || reads(sought, true)) return nullptr;

  outer.push_back(plan::Make({.kind = Kind::kIn,
                              .type = tsql::kBitType,
                              .operands = {sought},
                              .query = std::make_shared<const plan::Query>(
                                  plan::Query{.items = {key}, .from = query.from, .where = AllOf(inner)})}));
  // EXISTS is never unknown.
  return plan::Case({AllOf(outer), plan::Constant(1, tsql::kBitType), plan::Constant(0, tsql::kBitType)});
}

}  // namespace sqlite
