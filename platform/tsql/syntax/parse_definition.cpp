#include "platform/tsql/syntax/parser.h"

namespace tsql::syntax {

bool Parser::AtRoutine() const {
  return AtAny({"CREATE", "ALTER"}) && AtAny({"PROC", "PROCEDURE", "FUNCTION", "VIEW"}, At("OR", 1) ? 3 : 1);
}

void Parser::RoutineDefinition() {
  if (!batch_.variables.empty()) Reject(L"definicja nie może zawierać znaczników ?");
  Routine& routine = batch_.routine.emplace();
  routine.may_create = Take().key == "CREATE";
  routine.may_replace = !routine.may_create || Accept("OR", "ALTER");
  routine.kind = At("VIEW")       ? ObjectKind::kView
                 : At("FUNCTION") ? ObjectKind::kFunction
                                  : ObjectKind::kProcedure;
  Take();
  routine.name = ObjectName();
  if (routine.kind == ObjectKind::kView) {
    if (At("(")) routine.column_names = IdentifierList();
  } else {
    const bool bracketed = Accept("(");
    if (AtVariable()) routine.parameters = List(&Parser::RoutineParameter);
    if (bracketed) Expect(")");
  }
  if (routine.kind == ObjectKind::kFunction) FunctionResult(routine);
  if (Accept("WITH")) List(&Parser::Identifier);
  if (!Accept("AS") && routine.kind != ObjectKind::kFunction) Reject();
  if (routine.kind == ObjectKind::kProcedure || routine.result_type || routine.result_table != kNoSlot)
    return;

  if (routine.kind == ObjectKind::kFunction) Expect("RETURN");
  const bool bracketed = At("WITH", 1) && Accept("(");
  CommonTables();
  routine.query = WholeQuery();
  if (bracketed) Expect(")");
  Accept(";");
  if (!AtEnd()) Reject();
}

Routine::Parameter Parser::RoutineParameter() {
  const Item& name = Take();
  Accept("AS");
  Declare(name, DataType());
  Routine::Parameter parameter;
  if (Accept("=")) {
    if (Peek(At("-")).kind != TokenKind::kLiteral && !At("NULL")) Reject();
    parameter.fallback = Unary();
  }
  parameter.output = AcceptAny({"OUTPUT", "OUT"});
  return parameter;
}

void Parser::FunctionResult(Routine& routine) {
  Expect("RETURNS");
  if (AtVariable()) {
    const Item& name = Take();
    Expect("TABLE");
    routine.result_table = TableVariable(name);
  } else if (!Accept("TABLE")) {
    routine.result_type = DataType();
  }
}

Parser::Node Parser::DefinitionStatement() {
  if (AtRoutine()) Reject(L"ta definicja musi rozpoczynać polecenie");
  const std::size_t first = at_;
  const bool alters = Take().key == "ALTER";
  if (Accept("TABLE")) {
    DefineTable table = TableDefinition(alters);
    table.source = SourceSince(first);
    return table;
  }
  if (alters) Unsupported();
  if (!Accept("TYPE")) return IndexDefinition();
  CreateType type{ObjectName()};
  Expect("FROM");
  type.base = DataType();
  type.nullable = Accept("NULL") || !Accept("NOT", "NULL");
  type.source = SourceSince(first);
  return type;
}

Parser::Node Parser::DropStatement() {
  if (Accept("INDEX")) {
    DropIndex drop{Identifier()};
    if (Accept(".")) return DropIndex{Identifier(), {.object = drop.name}};
    Expect("ON");
    drop.table = ObjectName();
    return drop;
  }
  constexpr std::pair<std::string_view, ObjectKind> kKinds[] = {{"TABLE", ObjectKind::kTable},
                                                                {"VIEW", ObjectKind::kView},
                                                                {"PROC", ObjectKind::kProcedure},
                                                                {"PROCEDURE", ObjectKind::kProcedure},
                                                                {"FUNCTION", ObjectKind::kFunction}};
  for (const auto& [key, kind] : kKinds) {
    if (!Accept(key)) continue;
    const bool if_exists = Accept("IF", "EXISTS");
    return Drop{kind, List(&Parser::ObjectName), if_exists};
  }
  Unsupported();
}

CreateIndex Parser::IndexDefinition() {
  CreateIndex index{.unique = Accept("UNIQUE")};
  AcceptAny({"CLUSTERED", "NONCLUSTERED"});
  if (!Accept("INDEX")) Unsupported();
  index.name = Identifier();
  Expect("ON");
  index.table = ObjectName();
  index.columns = ParenthesizedList(&Parser::KeyItem);
  if (Accept("INCLUDE")) {
    for (CString& name : IdentifierList()) {
      if (!index.unique) index.columns.push_back({std::move(name)});
    }
  }
  if (Accept("WHERE")) index.filter = Condition();
  SkipStorageOptions();
  return index;
}

DefineTable Parser::TableDefinition(bool alters) {
  DefineTable table{ObjectName(), alters};
  if (alters) {
    Accept("WITH", "CHECK");
    if (!Accept("ADD")) Unsupported();
    TableElements(table);
    return table;
  }
  Expect("(");
  TableElements(table);
  Expect(")");
  if (Accept("ON") && !Accept("PRIMARY")) table.shared = IsWord(Identifier(), "SHARED");
  return table;
}

int Parser::TableVariable(const Item& name) {
  DefineTable table{{.object = CString(name.text)}};
  const std::size_t first = at_;
  Expect("(");
  TableElements(table);
  Expect(")");
  table.source = SourceSince(first);
  return Declare(name, {}, std::make_shared<const DefineTable>(std::move(table)));
}

void Parser::TableElements(DefineTable& table) {
  do {
    if (AtConstraint()) {
      table.constraints.push_back(ConstraintDefinition({}));
    } else {
      CString name = Identifier();
      if (At("AS")) Unsupported();
      table.columns.push_back({std::move(name), DataType()});
      ColumnOptions(table);
    }
  } while (Accept(",") && !At(")"));
}

void Parser::ColumnOptions(DefineTable& table) {
  ColumnDefinition& column = table.columns.back();
  while (true) {
    if (Accept("NULL")) {
      column.nullable = true;
    } else if (Accept("NOT", "NULL")) {
      column.nullable = false;
    } else if (Accept("COLLATE")) {
      Expect("DATABASE_DEFAULT");
    } else if (Accept("IDENTITY")) {
      column.identity_seed = 1;
      if (!At("(")) continue;
      const std::vector<LONG> numbers = ParenthesizedList(&Parser::Integer);
      if (numbers.size() != 2 || numbers[0] < 1 || numbers[1] != 1)
        Reject(L"IDENTITY musi rosnąć o 1 od co najmniej 1");
      column.identity_seed = numbers[0];
    } else if (AtConstraint()) {
      table.constraints.push_back(ConstraintDefinition(column.name));
    } else {
      return;
    }
  }
}

bool Parser::AtConstraint() const {
  return AtAny({"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "REFERENCES", "CHECK", "DEFAULT"});
}

Constraint Parser::ConstraintDefinition(const CString& column) {
  using Kind = Constraint::Kind;
  Constraint constraint{.name = Accept("CONSTRAINT") ? Identifier() : CString(), .columns = {{column}}};
  const auto own_columns = [&] {
    if (column.empty() || At("(")) constraint.columns = ParenthesizedList(&Parser::KeyItem);
  };
  if (Accept("CHECK")) {
    constraint.expression = Parenthesized(&Parser::Condition);
  } else if (Accept("DEFAULT")) {
    constraint.kind = Kind::kDefault;
    constraint.expression = Scalar();
    if (column.empty()) {
      Expect("FOR");
      constraint.columns[0].name = Identifier();
    }
  } else if (Accept("FOREIGN", "KEY") || At("REFERENCES")) {
    constraint.kind = Kind::kForeignKey;
    own_columns();
    References(constraint);
  } else {
    constraint.kind = Accept("PRIMARY", "KEY") ? Kind::kPrimaryKey : Kind::kUnique;
    if (constraint.kind == Kind::kUnique) Expect("UNIQUE");
    AcceptAny({"CLUSTERED", "NONCLUSTERED"});
    own_columns();
    SkipStorageOptions();
  }
  return constraint;
}

void Parser::References(Constraint& constraint) {
  Expect("REFERENCES");
  constraint.parent = ObjectName().object;
  if (At("(")) constraint.parent_columns = IdentifierList();
  while (At("ON") && AtAny({"DELETE", "UPDATE"}, 1)) {
    Take();
    ReferenceAction& action = Take().key == "DELETE" ? constraint.on_delete : constraint.on_update;
    if (Accept("CASCADE")) {
      action = ReferenceAction::kCascade;
    } else if (Accept("SET", "NULL")) {
      action = ReferenceAction::kSetNull;
    } else if (!Accept("NO", "ACTION")) {
      Unsupported();
    }
  }
}

KeyColumn Parser::KeyItem() {
  CString name = Identifier();
  return {std::move(name), !Accept("ASC") && Accept("DESC")};
}

void Parser::SkipStorageOptions() {
  if (At("(", 1) && Accept("WITH")) SkipParentheses();
  if (Accept("ON") && !Accept("PRIMARY")) Identifier();
}

}  // namespace tsql::syntax
