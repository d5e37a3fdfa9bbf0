#include "platform/vbscript/library/library.h"
#include "platform/vbscript/runtime/frame.h"
#include "platform/vbscript/runtime/instance.h"
#include "platform/vbscript/runtime/operators.h"
#include "platform/vbscript/runtime/values.h"
#include "platform/vbscript/stack.h"

namespace vbscript {
namespace {

using Kind = Expression::Kind;

// Arrays are told apart by their storage, which spares comparing all elements.
bool Identical(const Variant& a, const Variant& b) {
  if (a.vt() == VT_ARRAY_VARIANT && b.vt() == VT_ARRAY_VARIANT) return &a.array() == &b.array();
  return a == b;
}

}  // namespace

Variant Frame::Evaluate(const Expression& expression) {
  Require(HasStackRoom(), Fault::kOutOfStack);
  switch (expression.kind) {
    case Kind::kLiteral:
      return expression.literal;
    case Kind::kName:
      return EvaluateName(expression.name);
    case Kind::kMember:
      return Call(expression, {});
    case Kind::kIndex:
      return Call(*expression.left, expression.args);
    case Kind::kGroup:
      return Evaluate(*expression.left);
    case Kind::kUnary:
      return (expression.op == Operator::kNot ? Not : Negate)(Evaluate(*expression.left));
    case Kind::kNew:
      return New(expression.name);
    case Kind::kMe:
      Require(self_ != nullptr, Fault::kObjectRequired, L"Me");
      return static_cast<IDispatch*>(self_);
    case Kind::kBinary:
      break;
  }
  return EvaluateBinary(expression);
}

Variant Frame::New(const Name& name) {
  const ClassDefinition* definition = interpreter_.FindClass(name.key);
  Require(definition != nullptr, Fault::kClassNotDefined, name.text);
  return Instance::New(interpreter_.shared_from_this(), *definition);
}

Variant Frame::EvaluateName(const Name& name) {
  if (const Variable* variable = FindVariable(name)) return variable->value.Target();
  if (NamesRoutine(name)) return CallName(name, {});
  if (const Variant* constant = FindConstant(name.key)) return *constant;
  return UsedVariable(name).value;
}

Variant Frame::EvaluateBinary(const Expression& binary) {
  Variant left = Evaluate(*binary.left);
  return Apply(binary.op, std::move(left), Evaluate(*binary.right),
               {binary.left->kind == Kind::kLiteral, binary.right->kind == Kind::kLiteral});
}

std::vector<Variant> Frame::EvaluateAll(const Expressions& expressions) {
  std::vector<Variant> values;
  values.reserve(expressions.size());
  for (const Expression* each : expressions) values.push_back(Evaluate(*each));
  return values;
}

std::vector<LONG> Frame::EvaluateIndexes(const Expressions& expressions) {
  std::vector<LONG> indexes;
  for (const Expression* each : expressions) indexes.push_back(LongOf(Evaluate(*each)));
  return indexes;
}

// Calls `callee` with variables passed by reference. An array element is passed through a copy, which is
// written back if the callee changed it.
template <class Callee>
Variant Frame::WithReferences(const Expressions& args, Callee callee) {
  struct Element {
    Place place;
    Variant before;
    Variant passed;
  };
  std::vector<Element> elements;
  // References point into it, so it must not move.
  elements.reserve(args.size());
  std::vector<Variant> values;
  for (const Expression* arg : args) {
    if (const std::optional<Place> place = FindPlace(*arg); !place) {
      values.push_back(Evaluate(*arg));
    } else if (place->path.empty()) {
      values.push_back(Variant::Reference(*place->variable));
    } else {
      elements.push_back({*place, place->Read(), place->Read()});
      values.push_back(Variant::Reference(elements.back().passed));
    }
  }
  Variant result = callee(std::span(values));
  for (Element& element : elements) {
    if (!Identical(element.passed, element.before)) element.place.Write(std::move(element.passed));
  }
  return result;
}

Variant Frame::Call(const Expression& callee, const Expressions& args) {
  if (callee.kind == Kind::kName) return CallName(callee.name, args);
  // `(f)(x)` calls f with x.
  const Expression* inner = &callee;
  while (inner->kind == Kind::kGroup) inner = inner->left;
  if (inner->kind == Kind::kName) return CallName(inner->name, args);
  if (callee.kind != Kind::kMember) return Index(Evaluate(callee), args, {});
  const auto [object, id] = FindMember(callee);
  return Invoke(*object, id, args);
}

Variant Frame::CallName(const Name& name, const Expressions& args, bool as_statement) {
  if (const Variable* variable = IsOwnResult(name) ? nullptr : FindVariable(name)) {
    return Index(Variant(variable->value.Target()), args, name.text);
  }
  // A method may call itself, though its name is also its result.
  const ClassMember* member =
      self_ && (IsOwnResult(name) || !locals_[name.slot]) ? self_->definition().Find(name.key) : nullptr;
  if (member && !member->field) {
    return WithReferences(args,
                          [&](std::span<Variant> values) { return self_->Use(*member, kGetOrCall, values); });
  }
  if (const Procedure* procedure = interpreter_.FindProcedure(name.key)) {
    Require(args.size() == procedure->parameters.size(), Fault::kArgumentCount, name.text);
    return WithReferences(
        args, [&](std::span<Variant> values) { return Frame(interpreter_, *procedure, false).Run(values); });
  }
  const Function* function = FindFunction(name.key);
  Require(function != nullptr, Fault::kUnknownProcedure, name.text);
  std::vector<Variant> values = EvaluateAll(args);
  interpreter_.CheckRunning();
  Require(!as_statement || !function->gives_only, Fault::kUnsupportedType, name.text);
  return function->Call(values, interpreter_.site(), interpreter_.random());
}

Variant Frame::Index(const Variant& indexed, const Expressions& args, TextView name) {
  if (!IsArray(indexed)) return Invoke(*IndexedObject(indexed, name), DISPID_VALUE, args);
  if (args.empty()) return indexed;
  const Variant array = ArrayOf(indexed);
  return array.array().At(EvaluateIndexes(args));
}

std::pair<com::Ptr<IDispatch>, DISPID> Frame::FindMember(const Expression& member) {
  Require(member.left || !with_objects_.empty(), Fault::kObjectRequired);
  com::Ptr<IDispatch> object =
      member.left ? ObjectOf(Evaluate(*member.left), member.left->name.text) : ObjectOf(with_objects_.back());
  DISPID id = DISPID_VALUE;
  const HRESULT found = object->GetIDsOfNames(member.name.text, &id);
  Require(found != DISP_E_UNKNOWNNAME, Fault::kUnknownMember, member.name.text);
  com::Check(found);
  return {std::move(object), id};
}

Variant Frame::Invoke(IDispatch& object, DISPID id, const Expressions& args) {
  return WithReferences(args, [&](std::span<Variant> values) {
    interpreter_.CheckRunning();
    if (const auto own = OwnInstance(object, id))
      return Variant(own->first->Use(*own->second, kGetOrCall, values).Target());
    // A description left by an earlier failure must not be taken for that of this call.
    com::GetErrorInfo();
    Variant result;
    com::Check(object.Invoke(id, kGetOrCall, values, &result));
    return Variant(result.Target());
  });
}

std::optional<std::pair<Instance*, const ClassMember*>> Frame::OwnInstance(IDispatch& object,
                                                                           DISPID id) const {
  // The cast costs too much for every call of the host's objects.
  if (id != DISPID_VALUE && id < Instance::kFirstMemberId) return std::nullopt;
  auto* instance = dynamic_cast<Instance*>(&object);
  if (!instance || &instance->interpreter() != &interpreter_) return std::nullopt;
  const ClassMember* member = instance->MemberOfId(id);
  if (!member) return std::nullopt;
  return std::pair(instance, member);
}

}  // namespace vbscript
