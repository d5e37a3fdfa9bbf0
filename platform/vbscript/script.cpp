#include "platform/vbscript/script.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/vbscript/runtime/interpreter.h"
#include "platform/vbscript/syntax/parser.h"

namespace vbscript {

Script::Script(std::shared_ptr<Site> site) {
  com::Require(site, E_POINTER);
  interpreter_ = std::make_shared<Interpreter>(std::move(site));
}

Script::~Script() { interpreter_->Stop(); }

void Script::AddObject(TextView name, IDispatch* object) { interpreter_->AddObject(name, object); }

void Script::AddCode(TextView source) { interpreter_->Add(Parser(source).Parse()); }

void Script::Run() {
  // The script may make its host drop the last reference.
  const com::Ptr<IDispatch> alive(this);
  interpreter_->Run();
}

std::optional<std::size_t> Script::ParameterCount(TextView procedure) const {
  const Procedure* found = interpreter_->FindPublic(procedure);
  return found ? std::optional(found->parameters.size()) : std::nullopt;
}

Variant Script::Call(TextView procedure, std::span<Variant> args) {
  const com::Ptr<IDispatch> alive(this);
  return interpreter_->CallPublic(procedure, args);
}

void Script::Stop() {
  const com::Ptr<IDispatch> alive(this);
  interpreter_->Stop();
}

bool Script::stopped() const { return interpreter_->stopped(); }

void Script::SetInterrupt(std::function<bool()> stop_requested) {
  interpreter_->SetInterrupt(std::move(stop_requested));
}

const std::optional<ScriptError>& Script::last_error() const { return interpreter_->last_error(); }

HRESULT Script::GetIDsOfNames(TextView name, DISPID* id) {
  return com::Guarded([&] {
    com::Require(interpreter_->FindPublic(name), DISP_E_UNKNOWNNAME);
    const CString key = base::Upper(name);
    const auto index = std::ranges::find(dispatched_names_, key) - dispatched_names_.begin();
    if (index == std::ssize(dispatched_names_)) dispatched_names_.push_back(key);
    return com::Store(id, static_cast<DISPID>(index + 1));
  });
}

HRESULT Script::Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* result) {
  return com::Guarded([&] {
    com::Require(id >= 1 && id <= std::ssize(dispatched_names_), DISP_E_MEMBERNOTFOUND);
    com::Require(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET), DISP_E_MEMBERNOTFOUND);
    Variant value = Call(CString(dispatched_names_[id - 1]), args);
    if (result) *result = std::move(value);
  });
}

}  // namespace vbscript
