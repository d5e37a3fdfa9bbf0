#include "platform/tsql/runtime/evaluate.h"
#include "platform/tsql/runtime/interpreter.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

// A plan goes stale once for each table variable that its functions use for the first time.
constexpr int kMaxAttempts = 40;

// Most queries give a row or two, whose buffer the next run can fill again once the caller has let go of it.
std::shared_ptr<RowBuffer> FreshRows(CompiledStatement& compiled) {
  std::shared_ptr<RowBuffer>& spare = compiled.spare_rows;
  if (spare && spare.use_count() == 1 && spare->Clear()) return spare;
  spare = std::make_shared<RowBuffer>(compiled.types);
  return spare;
}

}  // namespace

void Interpreter::CheckSchema() {
  if (std::exchange(schema_checked_, true) && !schema_trusted_) return;
  schema_trusted_ = false;
  catalog_.Refresh();
}

void Interpreter::CheckSchemaToSend() {
  if (schema_checked_) return CheckSchema();
  if (const std::optional<std::int64_t> known = connection_->KnownSchemaVersion()) {
    schema_checked_ = schema_trusted_ = true;
    catalog_.Refresh(*known);
    return;
  }
  CheckSchema();
}

// Asked even where the request has looked already, since no statement need have gone since; the connection
// answers without a question of its own where its transaction holds the schema.
void Interpreter::LearnSchemaChanges() {
  schema_trusted_ = false;
  catalog_.Refresh();
}

void Interpreter::ConfirmSchema() { schema_trusted_ = false; }

bool Interpreter::TrustedSchemaWentStale() {
  if (!schema_trusted_) return false;
  const int generation = catalog_.generation();
  CheckSchema();
  return catalog_.generation() != generation;
}

Interpreter::CompiledPtr Interpreter::Compile(const Place& place, BindFunction bind) {
  Program& program = *place.frame.program;
  if (program.generation == catalog_.generation()) {
    const CompiledPtr& known = program.statements[place.number];
    if (known && known->bound.expands_view && !known->bound.names_table) CheckSchema();
    if (known && program.generation == catalog_.generation()) return known;
  }
  CheckSchemaToSend();
  catalog_.Update(program);
  Binder binder(catalog_, program, place.frame.values);
  std::shared_ptr<CompiledStatement> compiled;
  try {
    compiled = std::make_shared<CompiledStatement>(CompiledStatement{bind(binder)});
  } catch (...) {
    // Refused for a schema that may be gone.
    if (TrustedSchemaWentStale()) return Compile(place, bind);
    throw;
  }
  BoundStatement& bound = compiled->bound;
  // What runs here, or in another database, or before the statement goes, cannot tell whether the version
  // trusted still holds: it is asked, and the statement bound anew where it no longer does.
  if ((!bound.statement || !bound.database.empty() || !bound.system_tables.empty() ||
       !bound.table_calls.empty()) &&
      TrustedSchemaWentStale()) {
    return Compile(place, bind);
  }
  if (bound.statement) compiled->prepared = ConnectionTo(bound.database).Prepare(*bound.statement);
  compiled->gives_identity =
      bound.statement && bound.statement->kind == plan::Statement::Kind::kInsert && bound.statement->table &&
      std::ranges::any_of(bound.statement->table->columns, &plan::TableColumn::identity);
  std::vector<Type> types;
  for (const Column& column : bound.columns) types.push_back(column.type);
  compiled->types = std::make_shared<const std::vector<Type>>(std::move(types));
  compiled->columns = std::make_shared<const std::vector<Column>>(std::move(bound.columns));
  // Nothing tells when the schema of another database changes, so its statements are bound at every run.
  if (!bound.database.empty()) return compiled;
  return program.statements[place.number] = compiled;
}

Interpreter::Outcome Interpreter::Perform(const Place& place, BindFunction bind) {
  for (int attempt = 1;; ++attempt) {
    Outcome outcome{Compile(place, bind)};
    CompiledStatement& compiled = *outcome.compiled;
    if (options_.no_exec && TrustedSchemaWentStale()) continue;
    if (!compiled.prepared || options_.no_exec) return outcome;
    const plan::TablePtr& changed = compiled.bound.statement->table;
    if (changed && function_depth_ > 0 && changed->storage != plan::Storage::kVariable) {
      if (TrustedSchemaWentStale()) continue;
      Refuse(L"Funkcja nie może zmieniać tabeli '%ls'.", changed->name);
    }
    if (changed && changed->storage != plan::Storage::kVariable) {
      ++ChangesOf(changed->name);
      // The engine carries out the actions of the foreign keys, which change their tables unseen.
      if (const plan::Statement::Kind kind = compiled.bound.statement->kind;
          compiled.bound.database.empty() && kind != plan::Statement::Kind::kInsert) {
        if (compiled.changed_along_named != catalog_.named()) {
          compiled.changed_along =
              catalog_.ChangedAlong(changed->name, kind == plan::Statement::Kind::kUpdate);
          compiled.changed_along_named = catalog_.named();
        }
        for (const CString& table : compiled.changed_along) ++ChangesOf(table);
      }
      if (transaction_count_ == 0) EndSnapshot();
    }
    for (const SystemTableUse& use : compiled.bound.system_tables) FillSystemTable(use);
    for (const BoundStatement::TableCall& call : compiled.bound.table_calls) {
      std::vector<Value> arguments;
      for (const auto& argument : call.arguments)
        arguments.push_back(Evaluator{*this, place.frame.values}(*argument));
      RunFunction(call.function, std::span<const Value>(arguments));
    }
    if (!changed) outcome.rows = FreshRows(compiled);
    try {
      outcome.changes = compiled.prepared->Run(place.frame.values, outcome.rows.get());
      // Its run held the schema at the version that it was bound for.
      if (compiled.bound.database.empty()) ConfirmSchema();
      return outcome;
    } catch (const StalePlan&) {
      place.frame.program->statements[place.number] = nullptr;
      schema_checked_ = schema_trusted_ = false;
      if (attempt == kMaxAttempts) throw CurrentError();
    }
  }
}

std::vector<Interpreter::TypedValue> Interpreter::Evaluate(std::span<const syntax::ExpressionPtr> expressions,
                                                           const Place& place) {
  const Outcome outcome = Perform(place, [&](Binder& binder) { return binder.Values(expressions); });
  const Evaluator evaluate{*this, place.frame.values, outcome.rows.get()};
  std::vector<TypedValue> values;
  values.reserve(expressions.size());
  for (const plan::ExpressionPtr& output : outcome.compiled->bound.outputs) {
    values.push_back({options_.no_exec ? Value() : evaluate(*output), output->type});
  }
  return values;
}

Interpreter::TypedValue Interpreter::Evaluate(const syntax::ExpressionPtr& expression, const Place& place) {
  const Outcome outcome = Perform(place, [&](Binder& binder) { return binder.Values({&expression, 1}); });
  const plan::Expression& output = *outcome.compiled->bound.outputs[0];
  if (options_.no_exec) return {Value(), output.type};
  return {Evaluator{*this, place.frame.values, outcome.rows.get()}(output), output.type};
}

void Interpreter::Run(const syntax::Select& select, const Place& place) {
  const syntax::Query& query = *select.query;
  if (query.into && !options_.no_exec) return SelectInto(query, place);
  if (AssignsValuesOnly(query)) return AssignValues(query, place);
  Outcome outcome = Perform(place, [&](Binder& binder) { return binder.Select(query); });
  if (options_.no_exec) return;
  const auto count = static_cast<LONG>(outcome.rows->size());
  if (!outcome.compiled->bound.outputs.empty()) {
    AssignRows(query, outcome, place.frame);
  } else if (function_depth_ > 0) {
    Refuse(L"Funkcja nie może zwracać wierszy poleceniem SELECT.");
  } else {
    results_.push_back({outcome.compiled->columns, std::move(outcome.rows)});
  }
  row_count_ = count;
}

bool Interpreter::AssignsValuesOnly(const syntax::Query& query) {
  using Kind = syntax::Expression::Kind;
  const bool plain = !query.distinct && !query.top && !query.into && !query.from && !query.where &&
                     query.group_by.empty() && !query.having && query.operands.empty() && query.order.empty();
  return plain && !query.items.empty() &&
         std::ranges::all_of(query.items, [](const syntax::SelectItem& item) {
           const syntax::Expression* const value = item.value.get();
           return item.slot != syntax::kNoSlot && value &&
                  (value->kind == Kind::kConstant || value->kind == Kind::kVariable ||
                   (value->kind == Kind::kFunction && value->name.starts_with(L"@@") &&
                    value->operands.empty()));
         });
}

void Interpreter::AssignValues(const syntax::Query& query, const Place& place) {
  std::vector<syntax::ExpressionPtr> expressions;
  for (const syntax::SelectItem& item : query.items) expressions.push_back(item.value);
  const Outcome outcome = Perform(place, [&](Binder& binder) { return binder.Values(expressions); });
  if (options_.no_exec) return;
  const plan::Expressions& outputs = outcome.compiled->bound.outputs;
  Frame& frame = place.frame;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const int slot = query.items[i].slot;
    if (!IsNull(*outputs[i])) RequireConversion(outputs[i]->type, frame.program->types[slot], false);
    frame.values[slot] = Convert(Evaluator{*this, frame.values, outcome.rows.get()}(*outputs[i]),
                                 outputs[i]->type, frame.program->types[slot]);
  }
  row_count_ = 1;
}

void Interpreter::AssignRows(const syntax::Query& query, const Outcome& outcome, Frame& frame) {
  const plan::Expressions& outputs = outcome.compiled->bound.outputs;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (!IsNull(*outputs[i]))
      RequireConversion(outputs[i]->type, frame.program->types[query.items[i].slot], false);
  }
  for (Evaluator evaluate{*this, frame.values, outcome.rows.get()}; evaluate.row < outcome.rows->size();
       ++evaluate.row) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      const int slot = query.items[i].slot;
      frame.values[slot] = Convert(evaluate(*outputs[i]), outputs[i]->type, frame.program->types[slot]);
    }
  }
}

void Interpreter::Run(const syntax::Insert& insert, const Place& place) {
  Counted(Perform(place, [&](Binder& binder) { return binder.Insert(insert, identity_table_); }));
}

void Interpreter::Run(const syntax::Modify& modify, const Place& place) {
  Counted(Perform(place, [&](Binder& binder) { return binder.Modify(modify); }));
}

void Interpreter::Counted(const Outcome& outcome) {
  if (options_.no_exec) return;
  row_count_ = outcome.changes.count;
  if (outcome.compiled->gives_identity && row_count_ > 0)
    identity_ = scope_identity_ = outcome.changes.identity;
  if (!options_.no_count && function_depth_ == 0) results_.push_back({.rows_affected = row_count_});
}

}  // namespace tsql
