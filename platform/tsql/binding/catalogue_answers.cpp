// A catalogue function over the rows of a statement, for an engine that cannot call back while the
// statement runs: a look-up in the session's table of that function's answers, which the interpreter fills
// before the statement runs.

#include "platform/tsql/binding/binder.h"
#include "platform/tsql/values/functions.h"

namespace tsql {
namespace {

using plan::Expression;
using plan::ExpressionPtr;
using Kind = Expression::Kind;

bool IsCatalogFunction(const Function& function) {
  const std::span<const Function> catalog = CatalogFunctions();
  return &function >= catalog.data() && &function < catalog.data() + catalog.size();
}

// Whether the session can compute it before the statement runs, as the engine then asks it to.
bool IsConstant(const Expression& node) {
  if (node.kind == Kind::kConstant || node.kind == Kind::kVariable) return true;
  return node.kind == Kind::kCall && std::ranges::all_of(node.operands, [](const ExpressionPtr& operand) {
           return IsConstant(*operand);
         });
}

}  // namespace

ExpressionPtr Binder::CatalogueAnswer(const ExpressionPtr& call) {
  if (catalog_.CallsBack() || !allows_queries_ || call->kind != Kind::kCall ||
      !IsCatalogFunction(*call->call.function) || IsConstant(*call)) {
    return call;
  }
  const TextView name = call->call.function->name;
  const SystemTable which = name == L"HAS_DBACCESS"     ? SystemTable::kDatabases
                            : name == L"OBJECTPROPERTY" ? SystemTable::kObjectProperties
                                                        : SystemTable::kDatabaseProperties;
  // The answers are no relation of the statement's own queries.
  Scope answers;
  plan::Query query{.from = AddSystemTable(which, CString(), answers)};
  const Relation& table = answers.relations.front();
  ExpressionPtr where = plan::Compared(ColumnOf(table, 0), Comparison::kEqual, call->operands[0]);
  if (which == SystemTable::kDatabases) {
    // Every session may open every database of its server.
    query.items.push_back(plan::Constant(1, kIntType));
  } else {
    // A property's name is taken without the blanks around it.
    const Function* const trim = FindFunction(L"LTRIM");
    const ExpressionPtr property = plan::BuiltInCall(*trim, {call->operands[1]});
    where = plan::Make(
        {Kind::kAnd, kBitType, {where, plan::Compared(ColumnOf(table, 1), Comparison::kEqual, property)}});
    query.items.push_back(ColumnOf(table, 2));
  }
  query.where = where;
  return plan::Make({.kind = Kind::kSubquery,
                     .type = call->type,
                     .query = std::make_shared<const plan::Query>(std::move(query))});
}

}  // namespace tsql
