#include "platform/vbscript/runtime/interpreter.h"

#include "platform/base/scope_exit.h"
#include "platform/vbscript/runtime/frame.h"
#include "platform/vbscript/runtime/instance.h"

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
  for (const ClassDefinition& definition : program->classes) classes_[definition.name.key] = &definition;
  queued_.push_back(&program->main);
  programs_.push_back(std::move(program));
}

void Interpreter::Run() {
  CheckRunning();
  while (!queued_.empty()) {
    const Procedure& main = *queued_.front();
    queued_.pop_front();
    Enter([&] { return Frame(*this, main, true).Run({}); });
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
  return Enter([&] { return Frame(*this, *procedure, false).Run(args); });
}

Variant Interpreter::CallMember(Instance& instance, const ClassMember& member, unsigned flags,
                                std::span<Variant> args) {
  CheckRunning();
  return Enter([&] { return instance.Use(member, flags, args); });
}

void Interpreter::Terminate(Instance& instance, const Procedure& terminate) {
  ++open_entries_;
  ++terminators_;
  try {
    Frame(*this, terminate, false, &instance).Run({});
  } catch (...) {
  }
  --terminators_;
  --open_entries_;
}

void Interpreter::Dispose(std::vector<Variable> fields) {
  disposed_.push_back(std::move(fields));
  if (std::exchange(disposing_, true)) return;
  while (!disposed_.empty()) {
    // Released at the end of the turn, which may queue more.
    const std::vector<Variable> last = std::move(disposed_.back());
    disposed_.pop_back();
  }
  disposing_ = false;
}

void Interpreter::Stop() {
  // A script that ended by an error or an interrupt runs no more of its code; one that ended well runs only
  // the Class_Terminate of what it held.
  const bool ends_well = !stopped_ && !interrupted_ && !last_error_ && open_entries_ == 0;
  stopped_ = true;
  if (ends_well) {
    const base::ScopeExit ended([this] { ending_ = false; });
    ending_ = true;
    ReleaseGlobalsInTurn();
  }
  ReleaseIfStopped();
}

void Interpreter::ReleaseGlobalsInTurn() {
  std::vector<CString> keys;
  for (const auto& [key, variable] : globals_) keys.push_back(key);
  for (const CString& key : keys) {
    Variable* variable = FindGlobal(key);
    if (variable && variable->kind != Variable::Kind::kConstant) Overwrite(variable->value, Variant());
  }
}

Variable* Interpreter::FindGlobal(const CString& key) {
  const auto found = globals_.find(key);
  return found == globals_.end() ? nullptr : &found->second;
}

const Procedure* Interpreter::FindProcedure(const CString& key) const {
  const auto found = procedures_.find(key);
  return found == procedures_.end() ? nullptr : found->second;
}

const ClassDefinition* Interpreter::FindClass(const CString& key) const {
  const auto found = classes_.find(key);
  return found == classes_.end() ? nullptr : found->second;
}

void Interpreter::CheckRunning() const {
  if (!running())
    throw _com_error(E_ABORT, interrupted_ ? L"Skrypt został przerwany." : L"Skrypt został zatrzymany");
}

void Interpreter::Step() {
  // Seldom enough that asking costs nothing, and often enough for slow statements.
  constexpr unsigned kStepsPerQuestion = 64;
  if (stop_requested_ && ++steps_ % kStepsPerQuestion == 0 && running() && stop_requested_()) {
    interrupted_ = true;
    Stop();
  }
  CheckRunning();
}

template <class Body>
Variant Interpreter::Enter(Body body) {
  // An instance that a host holds may keep the interpreter alone.
  const std::shared_ptr<Interpreter> alive = shared_from_this();
  ++open_entries_;
  const base::ScopeExit leave([this] {
    --open_entries_;
    ReleaseIfStopped();
  });
  try {
    Variant result = body();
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
  EmptyInstances();
}

void Interpreter::EmptyInstances() {
  const std::vector<com::Ptr<Instance>> living(instances_.begin(), instances_.end());
  std::vector<std::vector<Variable>> fields;
  for (const com::Ptr<Instance>& each : living) fields.push_back(each->TakeFields());
}

}  // namespace vbscript
