#include "platform/tsql/syntax/parser.h"

namespace tsql::syntax {
namespace {

using Action = Transaction::Action;
using Option = SetOption::Option;

constexpr int kErrorSeverity = 16;

constexpr std::pair<std::string_view, Option> kSwitches[] = {
    {"NOCOUNT", Option::kNoCount}, {"NOEXEC", Option::kNoExec}, {"PARSEONLY", Option::kParseOnly}};

}  // namespace

Statement Parser::Numbered(Node node, int line) { return {std::move(node), line, batch_.statement_count++}; }

Statement Parser::OneStatement() {
  const Nesting nesting(*this);
  const int line = Peek().line;
  Node node = At(";") ? Block() : AnyStatement();
  while (Accept(";")) continue;
  return Numbered(std::move(node), line);
}

Statements Parser::StatementsUntilEnd() {
  Statements statements;
  while (!Accept("END")) statements.push_back(OneStatement());
  return statements;
}

Parser::Node Parser::AnyStatement() {
  if (std::optional<Node> node = DataStatement()) return std::move(*node);
  if (std::optional<Node> node = ControlStatement()) return std::move(*node);
  if (Accept("DECLARE")) return DeclareStatement();
  if (Accept("SET")) return SetStatement();
  if (AcceptAny({"EXEC", "EXECUTE"})) return ExecuteStatement();
  if (Accept("COMMIT")) return TransactionStatement(Action::kCommit);
  if (Accept("ROLLBACK")) return TransactionStatement(Action::kRollback);
  if (Accept("SAVE")) return TransactionStatement(Action::kSave);
  if (Accept("USE")) return Use{Identifier()};
  if (Accept("DROP")) return DropStatement();
  if (AtAny({"CREATE", "ALTER"})) return DefinitionStatement();
  if (AtAny({"MERGE", "GOTO", "OPEN", "FETCH", "WAITFOR", "GRANT", "BACKUP", "RESTORE", "DBCC"}))
    Unsupported();
  Reject();
}

std::optional<Parser::Node> Parser::DataStatement() {
  const bool has_common_tables = At("WITH");
  CommonTables();
  std::optional<Node> node;
  if (AtAny({"SELECT", "("})) {
    node = Select{QueryExpression(true)};
  } else if (Accept("INSERT")) {
    node = InsertStatement();
  } else if (AtAny({"UPDATE", "DELETE"})) {
    node = ModifyStatement(Take().key == "UPDATE");
  } else if (has_common_tables) {
    Reject();
  } else if (Accept("TRUNCATE", "TABLE")) {
    node = Truncate{ObjectName()};
  }
  common_tables_.clear();
  return node;
}

std::optional<Parser::Node> Parser::ControlStatement() {
  if (Accept("BEGIN")) return BeginStatement();
  if (Accept("IF")) {
    If branch{Condition()};
    branch.then.push_back(OneStatement());
    if (Accept("ELSE")) branch.otherwise.push_back(OneStatement());
    return branch;
  }
  if (Accept("WHILE")) {
    While loop{Condition()};
    ++loops_;
    loop.body.push_back(OneStatement());
    --loops_;
    return loop;
  }
  if (loops_ > 0 && Accept("BREAK")) return Jump{Flow::kBreak};
  if (loops_ > 0 && Accept("CONTINUE")) return Jump{Flow::kContinue};
  if (Accept("RETURN")) {
    const bool has_value = AtIdentifier() || AtAny({"NULL", "CASE", "CONVERT", "LEFT", "RIGHT"}) ||
                           (!AtEnd() && !At(";") && Peek().kind != TokenKind::kWord);
    return Jump{Flow::kReturn, has_value ? Scalar() : nullptr};
  }
  if (Accept("PRINT")) return Raise{{Scalar(), Constant(0), Constant(1)}};
  if (Accept("THROW")) return ThrowStatement();
  if (!Accept("RAISERROR")) return std::nullopt;
  Raise raise{ParenthesizedList(&Parser::Scalar)};
  if (raise.operands.size() < 3) Reject();
  if (Accept("WITH")) List(&Parser::Identifier);
  return raise;
}

Parser::Node Parser::BeginStatement() {
  if (AtAny({"TRAN", "TRANSACTION"})) return TransactionStatement(Action::kBegin);
  if (!Accept("TRY")) return Block{StatementsUntilEnd()};
  Try guarded{StatementsUntilEnd()};
  Expect("TRY");
  if (!Accept("BEGIN", "CATCH")) Reject();
  guarded.handler = StatementsUntilEnd();
  Expect("CATCH");
  return guarded;
}

Parser::Node Parser::DeclareStatement() {
  Block initializers;
  do {
    if (At("CURSOR", 1)) Unsupported();
    const Item& name = Take();
    Accept("AS");
    if (Accept("TABLE")) {
      TableVariable(name);
      continue;
    }
    const int slot = Declare(name, DataType());
    if (Accept("=")) initializers.statements.push_back(Numbered(Assign{slot, Scalar()}, name.line));
  } while (Accept(","));
  return initializers;
}

Parser::Node Parser::SetStatement() {
  if (AtVariable()) {
    const int slot = VariableSlot();
    return Assign{slot, AssignedValue(Make({.kind = Expression::Kind::kVariable, .slot = slot}))};
  }
  const auto on_or_off = [this] {
    if (!AtAny({"ON", "OFF"})) Reject();
    return Take().key == "ON";
  };
  for (const auto& [key, option] : kSwitches) {
    if (Accept(key)) return SetOption{option, on_or_off()};
  }
  if (Accept("LOCK_TIMEOUT")) return SetOption{Option::kLockTimeout, Integer()};
  if (Accept("IDENTITY_INSERT")) {
    Name table = ObjectName();
    return SetOption{Option::kIdentityInsert, on_or_off(), std::move(table)};
  }
  // What follows asks for no more than the server always does.
  if (Accept("TRANSACTION", "ISOLATION")) {
    Expect("LEVEL");
    if (Accept("READ", "UNCOMMITTED") || Accept("READ", "COMMITTED") || Accept("REPEATABLE", "READ") ||
        AcceptAny({"SERIALIZABLE", "SNAPSHOT"})) {
      return Block();
    }
  } else if (At("ON", 1) && AcceptAny({"ANSI_NULLS", "ANSI_PADDING", "ANSI_WARNINGS", "ARITHABORT",
                                       "CONCAT_NULL_YIELDS_NULL", "QUOTED_IDENTIFIER"})) {
    Take();
    return Block();
  } else if (Accept("XACT_ABORT")) {
    on_or_off();
    return Block();
  }
  Unsupported();
}

Transaction Parser::TransactionStatement(Action action) {
  Transaction transaction{action};
  if (AcceptAny({"TRAN", "TRANSACTION"})) {
    if (action == Action::kSave || (AtIdentifier() && !At("THROW"))) transaction.name = Identifier();
  } else if (action == Action::kSave) {
    Reject();
  } else {
    Accept("WORK");
  }
  return transaction;
}

Raise Parser::ThrowStatement() {
  if (Peek().kind != TokenKind::kLiteral && !AtVariable()) return {};
  const std::vector<ExpressionPtr> operands = List(&Parser::Scalar);
  if (operands.size() != 3) Reject();
  return {{operands[1], Constant(kErrorSeverity), operands[2]}};
}

Execute Parser::ExecuteStatement() {
  Execute execute;
  if (At("(")) {
    execute.arguments.push_back({.value = Parenthesized(&Parser::Scalar)});
    return execute;
  }
  if (AtVariable() && At("=", 1)) {
    execute.result_slot = VariableSlot();
    Take();
  }
  execute.procedure = ObjectName();
  const bool has_arguments = Peek().kind == TokenKind::kLiteral || Peek().kind == TokenKind::kVariable ||
                             AtVariable() || AtAny({"-", "NULL", "DEFAULT"});
  if (has_arguments) execute.arguments = List(&Parser::ProcedureArgument);
  return execute;
}

Argument Parser::ProcedureArgument() {
  Argument argument;
  if (Peek().kind == TokenKind::kVariable && At("=", 1)) {
    argument.name = Take().text;
    Take();
  }
  if (Accept("DEFAULT")) return argument;
  const bool is_variable = AtVariable();
  argument.value = AsScalar(Unary());
  argument.output = is_variable && AcceptAny({"OUTPUT", "OUT"});
  return argument;
}

}  // namespace tsql::syntax
