#include "platform/vbscript/runtime/interpreter.h"

#include "platform/base/scope_exit.h"
#include "platform/vbscript/runtime/frame.h"

namespace vbscript {

Interpreter::Interpreter(std::shared_ptr<Site> site) : site_(std::move(site)) {
  AddObject(L"Err", err_.get());
}

void Interpreter::AddObject(TextView name, IDispatch* object) {
  CheckRunning();
  Variable& variable = AddGlobal(base::Upper(name));
  variable.kind = Variable::Kind::kConstant;
  Overwrite(variable.value, object);
}

void Interpreter::Add(std::unique_ptr<Program> program) {
  CheckRunning();
  std::unordered_map<CString, Variable> declared;
  for (const Declaration& each : program->main.declarations)
    declared[each.name.key] = Variable::Declare(each);
  // A global that exists already keeps its value.
  globals_.merge(declared);
  for (const Procedure& procedure : program->procedures) procedures_[procedure.name.key] = &procedure;
  queued_.push_back(&program->main);
  programs_.push_back(std::move(program));
}

void Interpreter::Run() {
  CheckRunning();
  while (!queued_.empty()) {
    const Procedure& main = *queued_.front();
    queued_.pop_front();
    Enter(main, {}, true);
  }
}

const Procedure* Interpreter::FindPublic(TextView name) const {
  const Procedure* procedure = FindProcedure(base::Upper(name));
  return procedure && procedure->is_public ? procedure : nullptr;
}

Variant Interpreter::CallPublic(TextView name, std::span<Variant> args) {
  last_error_.reset();
  CheckRunning();
  const Procedure* procedure = FindPublic(name);
  com::Require(procedure, DISP_E_UNKNOWNNAME);
  com::Require(args.size() == procedure->parameters.size(), DISP_E_BADPARAMCOUNT);
  return Enter(*procedure, args, false);
}

void Interpreter::Stop() {
  stopped_ = true;
  ReleaseIfStopped();
}

Variable* Interpreter::FindGlobal(const CString& key) {
  const auto found = globals_.find(key);
  return found == globals_.end() ? nullptr : &found->second;
}

const Procedure* Interpreter::FindProcedure(const CString& key) const {
  const auto found = procedures_.find(key);
  return found == procedures_.end() ? nullptr : found->second;
}

void Interpreter::CheckRunning() const {
  if (stopped_)
    throw _com_error(E_ABORT, interrupted_ ? L"Skrypt został przerwany." : L"Skrypt został zatrzymany");
}

void Interpreter::Step() {
  // Seldom enough that asking costs nothing, and often enough for slow statements.
  constexpr unsigned kStepsPerQuestion = 64;
  if (stop_requested_ && ++steps_ % kStepsPerQuestion == 0 && !stopped_ && stop_requested_()) {
    interrupted_ = true;
    Stop();
  }
  CheckRunning();
}

Variant Interpreter::Enter(const Procedure& procedure, std::span<Variant> args, bool top_level) {
  ++open_entries_;
  const base::ScopeExit leave([this] {
    --open_entries_;
    ReleaseIfStopped();
  });
  try {
    Variant result = Frame(*this, procedure, top_level).Run(args);
    last_error_.reset();
    return result;
  } catch (const ScriptError& error) {
    last_error_ = error;
    throw;
  }
}

void Interpreter::ReleaseIfStopped() {
  // Running code still points at the globals.
  if (!stopped_ || open_entries_ > 0) return;
  const auto globals = std::exchange(globals_, {});
  const auto site = std::exchange(site_, nullptr);
}

}  // namespace vbscript
