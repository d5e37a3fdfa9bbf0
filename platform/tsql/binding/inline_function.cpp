// A scalar user function for an engine that cannot call back while a statement runs: a body that only
// assigns its variables and returns, perhaps under IF, is written into the statement as the one
// expression that it computes, with the arguments in place of its parameters. One that calls itself is
// not: how deep it goes is known only as it runs, and the session counts its depth against the limit of
// nested calls.

#include "platform/base/scope_exit.h"
#include "platform/tsql/binding/binder.h"
#include "platform/tsql/binding/typing.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

using plan::ExpressionPtr;

// How deep inlined functions may call others that are inlined too; deeper ones are called as they are.
constexpr int kMaxInlined = 8;

}  // namespace

ExpressionPtr Binder::Inlined(const Program& function, const plan::Expressions& arguments) {
  const syntax::Batch& batch = function.batch;
  if (std::ssize(inlined_) == kMaxInlined || !batch.routine || !batch.routine->result_type) return nullptr;
  // Gives up the outer writing of this function too.
  if (std::ranges::count(inlined_, &function) > 0)
    Refuse(L"Funkcja %ls wywołuje samą siebie.", batch.routine->name.object);
  std::vector<ExpressionPtr> values(arguments.begin(), arguments.end());
  for (std::size_t slot = values.size(); slot < batch.variables.size(); ++slot) {
    if (batch.variables[slot].table) return nullptr;
    values.push_back(plan::Constant({}, catalog_.ResolveType(batch.variables[slot].type).type));
  }
  // The body's slots are its own, which the caller's program must not be asked about.
  inlined_.push_back(&function);
  const base::ScopeExit restore([this, program = std::exchange(program_, nullptr), outer = arguments_] {
    inlined_.pop_back();
    program_ = program;
    arguments_ = outer;
  });
  try {
    return Straight(batch.statements, std::move(values),
                    catalog_.ResolveType(*batch.routine->result_type).type);
  } catch (const Error&) {
    // What the body cannot be written as, the call may still do, as where its arguments are constants.
    return nullptr;
  }
}

// Null unless every statement is one that an expression can stand for.
ExpressionPtr Binder::Straight(std::span<const syntax::Statement> statements,
                               std::vector<ExpressionPtr> values, const Type& result) {
  Scope scope;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    arguments_ = &values;
    const auto& node = statements[i].node;
    if (const auto* block = std::get_if<syntax::Block>(&node)) {
      std::vector<syntax::Statement> rest(block->statements.begin(), block->statements.end());
      rest.insert(rest.end(), statements.begin() + static_cast<std::ptrdiff_t>(i) + 1, statements.end());
      return Straight(rest, std::move(values), result);
    }
    if (const auto* assign = std::get_if<syntax::Assign>(&node)) {
      if (assign->slot < 0 || assign->slot >= std::ssize(values) || !assign->value) return nullptr;
      values[assign->slot] = plan::Converted(Bind(*assign->value, scope), values[assign->slot]->type);
      continue;
    }
    if (const auto* jump = std::get_if<syntax::Jump>(&node)) {
      if (jump->flow != syntax::Flow::kReturn || !jump->result) return nullptr;
      return plan::Converted(Bind(*jump->result, scope), result);
    }
    const auto* branch = std::get_if<syntax::If>(&node);
    if (!branch) return nullptr;
    const ExpressionPtr condition = Bind(*branch->condition, scope);
    // Each way goes on with the statements after the IF.
    std::vector<syntax::Statement> then(branch->then.begin(), branch->then.end());
    std::vector<syntax::Statement> otherwise(branch->otherwise.begin(), branch->otherwise.end());
    for (auto* way : {&then, &otherwise})
      way->insert(way->end(), statements.begin() + static_cast<std::ptrdiff_t>(i) + 1, statements.end());
    const ExpressionPtr yes = Straight(then, values, result);
    const ExpressionPtr no = yes ? Straight(otherwise, std::move(values), result) : nullptr;
    return no ? plan::Case({condition, yes, no}) : nullptr;
  }
  // A function that ends without RETURN gives null.
  return plan::Constant({}, result);
}

}  // namespace tsql
