#include "platform/vbscript/runtime/frame.h"

#include "platform/vbscript/library/library.h"
#include "platform/vbscript/runtime/instance.h"
#include "platform/vbscript/runtime/values.h"

namespace vbscript {

using Kind = Expression::Kind;

const Variant& Frame::Place::Read() const {
  const Variant* value = variable;
  for (const auto& indexes : path) value = &value->array().At(indexes);
  return *value;
}

void Frame::Place::Write(Variant value) const {
  if (!path.empty()) CheckNesting(value);
  Variant* place = variable;
  for (const auto& indexes : path) place = &place->array().At(indexes);
  Overwrite(*place, std::move(value));
}

Variant Frame::Run(std::span<Variant> args) {
  if (!top_level_) {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const Parameter& parameter = procedure_.parameters[i];
      AddVariable(parameter.name).value = parameter.by_value ? args[i].Target() : args[i];
    }
    for (const Declaration& each : procedure_.declarations) AddVariable(each.name) = Variable::Declare(each);
  }
  const Variable* result = procedure_.is_function ? &AddVariable(procedure_.name) : nullptr;
  Execute(procedure_.body);
  return result ? result->value : Variant();
}

Variable* Frame::FindVariable(const Name& name) {
  std::optional<Variable>& local = locals_[name.slot];
  if (local) return &*local;
  if (const ClassMember* member = self_ ? OwnMember(name) : nullptr)
    return member->field ? &self_->field(*member->field) : nullptr;
  return interpreter_.FindGlobal(name.key);
}

const ClassMember* Frame::OwnMember(const Name& name) const {
  return !self_ || locals_[name.slot] ? nullptr : self_->definition().Find(name.key);
}

Variable& Frame::AddVariable(const Name& name) {
  return top_level_ ? interpreter_.AddGlobal(name.key) : locals_[name.slot].emplace();
}

// The first use of an unknown name declares it.
Variable& Frame::UsedVariable(const Name& name) {
  if (Variable* variable = FindVariable(name)) return *variable;
  Require(!NamesRoutine(name) && !FindConstant(name.key), Fault::kIllegalAssignment, name.text);
  Require(!procedure_.option_explicit, Fault::kUndefinedVariable, name.text);
  return AddVariable(name);
}

bool Frame::NamesRoutine(const Name& name) const {
  if (const ClassMember* member = OwnMember(name)) return !member->field;
  return interpreter_.FindProcedure(name.key) || FindFunction(name.key);
}

bool Frame::IsOwnResult(const Name& name) const {
  return procedure_.is_function && name.slot == procedure_.name.slot;
}

Variant& Frame::Writable(const Name& name) {
  Variable& variable = UsedVariable(name);
  Require(variable.kind != Variable::Kind::kConstant, Fault::kIllegalAssignment, name.text);
  return variable.value.Target();
}

// Evaluates nothing unless the expression starts from a variable, and only the indexes of arrays.
std::optional<Frame::Place> Frame::FindPlace(const Expression& expression) {
  if (expression.kind == Kind::kName) {
    const Name& name = expression.name;
    if (!FindVariable(name) && (NamesRoutine(name) || FindConstant(name.key))) return std::nullopt;
    Variable& variable = UsedVariable(name);
    if (variable.kind == Variable::Kind::kConstant) return std::nullopt;
    return Place{&variable.value.Target(), {}};
  }
  if (expression.kind != Kind::kIndex || expression.args.empty()) return std::nullopt;
  const Expression& array = *expression.left;
  if (array.kind != Kind::kName || IsOwnResult(array.name)) return std::nullopt;
  Variable* variable = FindVariable(array.name);
  if (!variable || variable->value.Target().vt() != VT_ARRAY_VARIANT) return std::nullopt;
  return Place{&variable->value.Target(), {EvaluateIndexes(expression.args)}};
}

void Frame::Assign(const Expression& target, Variant value, bool is_set) {
  if (target.kind == Kind::kName) {
    const ClassMember* property = OwnMember(target.name);
    if (!property || property->field) return Overwrite(Writable(target.name), std::move(value));
    self_->Use(*property, is_set ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, {&value, 1});
    return;
  }

  // The target is `head(...)(...)`. Indexes lead through arrays for as long as there are any.
  std::vector<const Expressions*> indexes;
  const Expression* head = &target;
  for (; head->kind == Kind::kIndex; head = head->left) indexes.push_back(&head->args);
  const Expressions no_args;
  const Expressions& last_args = indexes.empty() ? no_args : *indexes.front();
  const auto put = [&](IDispatch& object, DISPID id) {
    std::vector<Variant> args = EvaluateAll(last_args);
    args.push_back(std::move(value));
    const unsigned flags = is_set ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    if (const auto own = OwnInstance(object, id)) return void(own->first->Use(*own->second, flags, args));
    com::Check(object.Invoke(id, flags, args, nullptr));
  };

  if (head->kind == Kind::kMe && indexes.empty()) {
    Require(!is_set, Fault::kIllegalAssignment, L"Me");
    return put(*ObjectOf(Evaluate(*head)), DISPID_VALUE);
  }
  if (head->kind == Kind::kMember && indexes.size() <= 1) {
    const auto [object, id] = FindMember(*head);
    return put(*object, id);
  }
  Variable* variable = head->kind == Kind::kName ? FindVariable(head->name) : nullptr;
  if (!variable) return put(*IndexedObject(Evaluate(*target.left), head->name.text), DISPID_VALUE);

  Place place{&variable->value.Target(), {}};
  for (; !indexes.empty() && place.Read().vt() == VT_ARRAY_VARIANT; indexes.pop_back()) {
    place.path.push_back(EvaluateIndexes(*indexes.back()));
  }
  if (indexes.empty()) return place.Write(std::move(value));
  Variant owner = place.Read();
  for (; indexes.size() > 1; indexes.pop_back()) owner = Index(owner, *indexes.back(), head->name.text);
  put(*IndexedObject(owner, head->name.text), DISPID_VALUE);
}

}  // namespace vbscript
