#include "platform/base/scope_exit.h"
#include "platform/tsql/runtime/evaluate.h"
#include "platform/tsql/runtime/interpreter.h"
#include "platform/tsql/syntax/parse.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

constexpr int kMaxLevel = 32;

// The token only names the session: nothing can bind to it.
constexpr TextView kBindToken =
    L"CREATE PROCEDURE sp_getbindtoken @token varchar(255) OUTPUT, @for_xp_flag bit = 0 AS "
    L"SET @token = CONCAT(DB_NAME(), ':', @@SPID)";

int ParameterSlot(const syntax::Batch& procedure, TextView name) {
  for (int slot = 0; slot < std::ssize(procedure.routine->parameters); ++slot) {
    if (base::EqualsNoCase(procedure.variables[slot].name, name)) return slot;
  }
  Refuse(L"%ls nie jest parametrem procedury %ls.", name, procedure.routine->name.object);
}

CString TextOf(const Value& value, const Type& type) {
  return value.is_null() ? CString() : Convert(value, type, kTextType).text();
}

}  // namespace

ProgramPtr Interpreter::FoundBefore(TextView name, ObjectKind kind) const {
  const FoundRoutine& found = found_routine_;
  return found.program && found.generation == catalog_.generation() && found.kind == kind &&
                 found.name == name
             ? found.program
             : nullptr;
}

ProgramPtr Interpreter::FindRoutine(const syntax::Name& name, ObjectKind kind) {
  // The engine notices a changed table, but not a changed routine.
  CheckSchema();
  ProgramPtr program = name.database.empty() ? FoundBefore(name.object, kind) : nullptr;
  if (!program && kind == ObjectKind::kProcedure && base::EqualsNoCase(name.object, L"sp_getbindtoken")) {
    program = std::make_shared<Program>(ParseBatch(kBindToken));
  } else if (!program) {
    program = catalog_.Require(name, kind)->program;
    if (name.database.empty()) found_routine_ = {name.object, kind, catalog_.generation(), program};
  }
  catalog_.Update(*program);
  return program;
}

void Interpreter::Run(const syntax::Execute& execute, const Place& place) {
  if (function_depth_ > 0) Refuse(L"Funkcja nie może wykonywać procedur.");
  std::vector<syntax::ExpressionPtr> expressions;
  for (const syntax::Argument& argument : execute.arguments) {
    if (argument.value) expressions.push_back(argument.value);
  }
  std::vector<TypedValue> values = Evaluate(expressions, place);
  if (execute.procedure.object.empty()) return RunText(values[0]);

  std::vector<Argument> arguments;
  auto value = values.begin();
  for (const syntax::Argument& argument : execute.arguments) {
    arguments.push_back({argument.name, std::nullopt, argument.output});
    if (argument.value) arguments.back().given = std::move(*value++);
  }
  const LONG result = Call(execute.procedure, arguments);
  Frame& frame = place.frame;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i].output) frame.values[execute.arguments[i].value->slot] = arguments[i].given->value;
  }
  if (const int slot = execute.result_slot; slot != syntax::kNoSlot) {
    frame.values[slot] = Convert(result, kIntType, frame.program->types[slot]);
  }
}

LONG Interpreter::Call(const syntax::Name& name, std::span<Argument> arguments) {
  if (!base::EqualsNoCase(name.object, L"sp_executesql")) {
    return Call(FindRoutine(name, ObjectKind::kProcedure), arguments);
  }
  const auto text = [&](std::size_t i) {
    return i < arguments.size() && arguments[i].given
               ? TextOf(arguments[i].given->value, arguments[i].given->type)
               : CString();
  };
  if (arguments.size() < 2) {
    RunText({text(0), kTextType});
    return 0;
  }
  const auto program =
      std::make_shared<Program>(ParseWithParameters(text(0), text(1)), std::to_wstring(level_ + 1));
  catalog_.Update(*program);
  return Call(program, arguments.subspan(2));
}

LONG Interpreter::Call(const ProgramPtr& procedure, std::span<Argument> arguments) {
  const syntax::Routine& head = *procedure->batch.routine;
  if (arguments.size() > head.parameters.size())
    Refuse(L"Za dużo argumentów procedury %ls.", head.name.object);
  Frame frame{procedure, std::vector<Value>(procedure->types.size())};
  std::vector<int> slots;
  std::vector<bool> given(head.parameters.size());
  for (const Argument& argument : arguments) {
    const int slot = argument.name.empty() ? static_cast<int>(slots.size())
                                           : ParameterSlot(procedure->batch, argument.name);
    const CString& name = procedure->batch.variables[slot].name;
    if (std::ranges::count(slots, slot)) Refuse(L"Parametr %ls podano więcej niż raz.", name);
    if (argument.output && !head.parameters[slot].output) Refuse(L"Parametr %ls nie jest wyjściowy.", name);
    slots.push_back(slot);
    if (!argument.given) continue;
    given[slot] = true;
    frame.values[slot] = Convert(argument.given->value, argument.given->type, procedure->types[slot]);
  }
  for (std::size_t slot = 0; slot < given.size(); ++slot) {
    if (given[slot]) continue;
    if (!head.parameters[slot].fallback) {
      Fail(DB_E_PARAMNOTOPTIONAL, L"Procedura %ls oczekuje parametru %ls, którego nie podano.",
           head.name.object, procedure->batch.variables[slot].name);
    }
    const plan::ExpressionPtr fallback =
        Binder(catalog_).Values({&head.parameters[slot].fallback, 1}).outputs[0];
    frame.values[slot] = Convert(Evaluator{*this}(*fallback), fallback->type, procedure->types[slot]);
  }

  Enter(frame, [&] { RunProgram(frame); });
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!arguments[i].output) continue;
    TypedValue& target = *arguments[i].given;
    target.value = Convert(frame.values[slots[i]], procedure->types[slots[i]], target.type);
  }
  return frame.result.is_null() ? 0 : static_cast<LONG>(frame.result.integer());
}

Value Interpreter::CallFunction(TextView name, Arguments arguments) {
  CheckSchema();
  if (ProgramPtr known = FoundBefore(name, ObjectKind::kFunction)) {
    catalog_.Update(*known);
    return RunFunction(known, arguments);
  }
  return RunFunction(FindRoutine({.object = CString(name)}, ObjectKind::kFunction), arguments);
}

Value Interpreter::RunFunction(const ProgramPtr& function, Arguments arguments) {
  if (arguments.size() != function->batch.routine->parameters.size()) {
    catalog_.Forget();
    throw StalePlan();
  }
  // The arguments and the function's own variables, which start as null, in the room of the last call.
  Frame frame{function, std::exchange(function->spare_values, {})};
  frame.values.resize(function->types.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) frame.values[i] = arguments[i];
  for (std::size_t i = arguments.size(); i < frame.values.size(); ++i) frame.values[i].AssignNull();
  ++function_depth_;
  const base::ScopeExit leave([&, row_count = row_count_] {
    --function_depth_;
    row_count_ = row_count;
    function->spare_values = std::move(frame.values);
  });
  Enter(frame, [&] { RunProgram(frame); });
  return std::move(frame.result);
}

void Interpreter::RunText(const TypedValue& text) {
  const CString batch = TextOf(text.value, text.type);
  std::vector<int> no_markers;
  Frame frame = batches_.Load(batch, {}, no_markers, level_ + 1);
  Enter(frame, [&] { RunBatch(frame, batch); });
}

void Interpreter::Enter(Frame& frame, const std::function<void()>& body) {
  if (level_ == kMaxLevel)
    Refuse(L"Przekroczono największe zagnieżdżenie procedur i funkcji (%ld).", kMaxLevel);
  ++level_;
  const base::ScopeExit leave([&, options = options_, identity = std::exchange(scope_identity_, {})] {
    --level_;
    scope_identity_ = identity;
    if (std::exchange(options_, options).lock_timeout != options.lock_timeout) ApplyWaitLimit();
    for (const CString& table : frame.temporary_tables)
      DropObject({.object = table}, ObjectKind::kTable, true);
  });
  try {
    body();
  } catch (const Error& error) {
    // The line is one of the routine's; the caller's statement will put in its own.
    throw Error(static_cast<const _com_error&>(error).Error(), error.Description());
  }
}

void Interpreter::RunProgram(Frame& frame) {
  Program& program = *frame.program;
  if (!options_.parse_only && program.generation != catalog_.generation()) catalog_.Update(program);
  if (program.running && !program.tables.empty()) {
    Refuse(L"Procedura lub funkcja ze zmienną tabelaryczną nie może wywoływać samej siebie.");
  }
  const base::ScopeExit leave(
      [&, running = std::exchange(program.running, true)] { program.running = running; });
  for (const auto& [slot, table] : program.tables) connection_->TruncateTable(*table);
  Run(program.batch.statements, frame);
}

}  // namespace tsql
