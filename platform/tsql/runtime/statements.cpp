#include "platform/base/scope_exit.h"
#include "platform/tsql/runtime/interpreter.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

using syntax::Flow;
using Action = syntax::Transaction::Action;
using Option = syntax::SetOption::Option;

// Counted through all the routines that are running, so that the stack is never the limit.
constexpr int kMaxStatementDepth = 400;
// A lesser severity only informs.
constexpr int kLeastErrorSeverity = 11;

template <class Node, class... Kinds>
constexpr bool kIsOneOf = (std::is_same_v<Node, Kinds> || ...);

// Under NOEXEC these are still entered, to be compiled.
template <class Node>
constexpr bool kCompiles =
    kIsOneOf<Node, syntax::Block, syntax::If, syntax::While, syntax::Try, syntax::Select, syntax::Insert,
             syntax::Modify, syntax::Assign, syntax::SetOption>;

bool IsOption(const syntax::Statement& statement, Option option) {
  const auto* set = std::get_if<syntax::SetOption>(&statement.node);
  return set && set->option == option;
}

// Replaces each %s, %d and the like by the next insert.
CString WithInserts(TextView pattern, std::span<const CString> inserts) {
  CString message;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const std::size_t end = pattern[at] == L'%' ? pattern.find_first_not_of(L"-+.0123456789lh", at + 1) : at;
    if (end == at || end == TextView::npos || TextView(L"%sdiu").find(pattern[end]) == TextView::npos) {
      message += pattern[at];
      continue;
    }
    at = end;
    message += pattern[at] == L'%' ? L"%" : inserts.empty() ? L"(null)" : inserts.front();
    if (pattern[at] != L'%' && !inserts.empty()) inserts = inserts.subspan(1);
  }
  return message;
}

}  // namespace

Flow Interpreter::Run(const syntax::Statements& statements, Frame& frame) {
  for (const syntax::Statement& statement : statements) {
    if (const Flow flow = Run(statement, frame); flow != Flow::kNext) return flow;
  }
  return Flow::kNext;
}

Flow Interpreter::Run(const syntax::Statement& statement, Frame& frame) try {
  if (options_.parse_only && !IsOption(statement, Option::kParseOnly)) return Flow::kNext;
  if (statement_depth_ == kMaxStatementDepth) plan::TooComplex();
  ++statement_depth_;
  const base::ScopeExit leave([this] { --statement_depth_; });

  const Place place{frame, statement.number};
  const Flow flow = std::visit(
      [&]<class Node>(const Node& node) {
        if (options_.no_exec && !kCompiles<Node>) return Flow::kNext;
        if constexpr (std::is_void_v<decltype(Run(node, place))>) {
          Run(node, place);
          return Flow::kNext;
        } else {
          return Run(node, place);
        }
      },
      statement.node);
  error_number_ = 0;
  return flow;
} catch (const StalePlan&) {
  throw;
} catch (...) {
  throw CurrentError(statement.line);
}

Flow Interpreter::Run(const syntax::Block& block, const Place& place) {
  return Run(block.statements, place.frame);
}

bool Interpreter::Holds(const syntax::ExpressionPtr& condition, const Place& place) {
  return Evaluate(condition, place).value.is_true();
}

Flow Interpreter::Run(const syntax::If& branch, const Place& place) {
  const bool holds = Holds(branch.condition, place);
  if (options_.no_exec) Run(branch.then, place.frame);
  return Run(holds ? branch.then : branch.otherwise, place.frame);
}

Flow Interpreter::Run(const syntax::While& loop, const Place& place) {
  if (options_.no_exec) Run(loop.body, place.frame);
  while (Holds(loop.condition, place)) {
    const Flow flow = Run(loop.body, place.frame);
    if (flow == Flow::kReturn) return flow;
    if (flow == Flow::kBreak) break;
  }
  return Flow::kNext;
}

Flow Interpreter::Run(const syntax::Try& guarded, const Place& place) {
  std::optional<Error> outer = caught_;
  try {
    return Run(guarded.body, place.frame);
  } catch (const Error& error) {
    if (options_.no_exec) throw;
    caught_ = error;
  }
  const base::ScopeExit handled([&] { caught_ = std::move(outer); });
  return Run(guarded.handler, place.frame);
}

Flow Interpreter::Run(const syntax::Jump& jump, const Place& place) {
  if (!jump.result) return jump.flow;
  const TypedValue result = Evaluate(jump.result, place);
  const std::optional<syntax::Routine>& head = place.frame.program->batch.routine;
  const Type type = head && head->result_type ? catalog_.ResolveType(*head->result_type).type : kIntType;
  place.frame.result = Convert(result.value, result.type, type);
  return jump.flow;
}

void Interpreter::Run(const syntax::Assign& assign, const Place& place) {
  TypedValue result = Evaluate(assign.value, place);
  const Type& type = place.frame.program->types[assign.slot];
  // A null, which may be the keyword that has no type, goes anywhere.
  if (!result.value.is_null()) RequireConversion(result.type, type, false);
  place.frame.values[assign.slot] = Convert(std::move(result.value), result.type, type);
  row_count_ = 1;
}

void Interpreter::Run(const syntax::SetOption& set, const Place&) {
  if (options_.no_exec && set.option != Option::kNoExec) return;
  switch (set.option) {
    case Option::kNoCount:
      options_.no_count = set.value;
      break;
    case Option::kNoExec:
      options_.no_exec = set.value;
      break;
    case Option::kParseOnly:
      options_.parse_only = set.value;
      break;
    case Option::kLockTimeout:
      options_.lock_timeout = set.value;
      ApplyWaitLimit();
      break;
    case Option::kIdentityInsert:
      identity_table_ = set.value ? catalog_.Require(set.table, ObjectKind::kTable)->name : CString();
      // Inserts have been bound under the other setting.
      catalog_.ForgetPrivate();
  }
}

void Interpreter::Run(const syntax::Transaction& transaction, const Place&) {
  if (function_depth_ > 0) Refuse(L"Funkcja nie może sterować transakcją.");
  const auto named = [&](const CString& name) { return base::EqualsNoCase(name, transaction.name); };
  if (transaction.action == Action::kBegin) {
    Begin();
    if (transaction_count_ == 1) transaction_name_ = transaction.name;
  } else if (transaction.action == Action::kCommit) {
    Commit();
  } else if (transaction.action == Action::kSave) {
    if (transaction_count_ == 0) Fail(XACT_E_NOTRANSACTION, L"Punkt zapisu wymaga otwartej transakcji.");
    connection_->Save(static_cast<int>(savepoints_.size()));
    savepoints_.push_back(transaction.name);
  } else if (const auto last = std::find_if(savepoints_.rbegin(), savepoints_.rend(), named);
             last != savepoints_.rend()) {
    savepoints_.erase(last.base(), savepoints_.end());
    connection_->RollbackTo(static_cast<int>(savepoints_.size()) - 1);
    Settle(savepoints_.size(), Fate::kRolledBack);
    if (schema_changed_) catalog_.Forget();
  } else if (transaction.name.empty() || named(transaction_name_)) {
    Rollback();
  } else {
    Refuse(L"Nie ma transakcji ani punktu zapisu o nazwie '%ls'.", transaction.name);
  }
}

void Interpreter::Run(const syntax::Raise& raise, const Place& place) {
  if (raise.operands.empty() && caught_) throw *caught_;
  if (raise.operands.empty()) Refuse(L"THROW bez argumentów może wystąpić tylko w bloku CATCH.");
  const std::vector<TypedValue> operands = Evaluate(raise.operands, place);
  const Value severity = Convert(operands[1].value, operands[1].type, kIntType);
  if (severity.is_null() || severity.integer() < kLeastErrorSeverity) return;
  std::vector<CString> texts;
  for (const auto& [value, type] : operands) {
    texts.push_back(value.is_null() ? L"(null)" : Convert(value, type, kTextType).text());
  }
  throw Error(DB_E_ERRORSINCOMMAND,
              texts.size() > 3 ? WithInserts(texts[0], std::span(texts).subspan(3)) : texts[0]);
}

void Interpreter::Run(const syntax::Use& use, const Place&) {
  if (base::EqualsNoCase(use.database, catalog_.database())) return;
  if (transaction_count_ > 0 || level_ > 0)
    Refuse(L"Nie można zmienić bazy danych w transakcji ani w procedurze.");
  Connect(use.database);
}

}  // namespace tsql
