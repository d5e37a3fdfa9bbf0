#include "platform/vbscript/runtime/instance.h"

#include "platform/base/text.h"
#include "platform/vbscript/runtime/frame.h"
#include "platform/vbscript/runtime/values.h"

namespace vbscript {
namespace {

constexpr unsigned kPut = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;

std::vector<Variable> DeclaredFields(const ClassDefinition& definition) {
  std::vector<Variable> fields;
  fields.reserve(definition.fields.size());
  for (const Declaration& each : definition.fields) fields.push_back(Variable::Declare(each));
  return fields;
}

std::vector<LONG> IndexesOf(std::span<Variant> args) {
  std::vector<LONG> indexes;
  for (const Variant& each : args) indexes.push_back(LongOf(each.Target()));
  return indexes;
}

}  // namespace

Instance::Instance(std::shared_ptr<Interpreter> interpreter, const ClassDefinition& definition,
                   std::vector<Variable> fields, bool terminated)
    : interpreter_(std::move(interpreter)),
      definition_(definition),
      fields_(std::move(fields)),
      terminated_(terminated) {
  interpreter_->Enrol(this);
}

Instance::~Instance() { interpreter_->Leave(this); }

std::vector<Variable> Instance::TakeFields() {
  std::vector<Variable> taken;
  for (Variable& field : fields_) taken.push_back(std::exchange(field, {}));
  return taken;
}

com::Ptr<Instance> Instance::New(std::shared_ptr<Interpreter> interpreter,
                                 const ClassDefinition& definition) {
  std::vector<Variable> fields = DeclaredFields(definition);
  auto instance = com::Make<Instance>(std::move(interpreter), definition, std::move(fields), false);
  if (definition.initialize)
    Frame(*instance->interpreter_, *definition.initialize, false, instance.get()).Run({});
  return instance;
}

const ClassMember* Instance::MemberOfId(DISPID id) const {
  if (id == DISPID_VALUE)
    return definition_.default_member ? &definition_.members[*definition_.default_member] : nullptr;
  const auto index = static_cast<std::size_t>(id - kFirstMemberId);
  return id >= kFirstMemberId && index < definition_.members.size() ? &definition_.members[index] : nullptr;
}

const Procedure* Instance::ProcedureFor(const ClassMember& member, unsigned flags) {
  return (flags & DISPATCH_PROPERTYPUTREF) ? member.set
         : (flags & DISPATCH_PROPERTYPUT)  ? member.let
         : member.method                   ? member.method
                                           : member.get;
}

Variant Instance::Use(const ClassMember& member, unsigned flags, std::span<Variant> args) {
  if (member.field) return UseField(fields_[*member.field], member, flags, args);
  const Procedure* procedure = ProcedureFor(member, flags);
  // Assigning a property that has only a Property Set, or only a Property Let, or reading one that has
  // neither a Get nor a procedure.
  Require(procedure != nullptr, Fault::kUnknownMember, member.name.text);
  Require(args.size() == procedure->parameters.size(), Fault::kArgumentCount, member.name.text);
  const com::Ptr<IDispatch> alive(this);
  return Frame(*interpreter_, *procedure, false, this).Run(args);
}

Variant Instance::UseField(Variable& field, const ClassMember& member, unsigned flags,
                           std::span<Variant> args) {
  const bool put = flags & kPut;
  Require(!put || !args.empty(), Fault::kArgumentCount);
  // Indexes of a field that holds no array go to the default member of the object that it holds.
  if (args.size() > (put ? 1U : 0U) && !IsArray(field.value)) {
    return UseDefault(IndexedObject(field.value, member.name.text), flags, args);
  }
  if (!put) {
    if (args.empty()) return field.value;
    const Variant array = ArrayOf(field.value);
    return array.array().At(IndexesOf(args));
  }
  Variant value = args.back().Target();
  if (args.size() == 1) {
    Overwrite(field.value, std::move(value));
    return {};
  }
  Require(field.value.vt() == VT_ARRAY_VARIANT, Fault::kTypeMismatch);
  CheckNesting(value);
  Overwrite(field.value.array().At(IndexesOf(args.first(args.size() - 1))), std::move(value));
  return {};
}

Variant Instance::UseDefault(const com::Ptr<IDispatch>& object, unsigned flags, std::span<Variant> args) {
  if (auto* own = dynamic_cast<Instance*>(object.get()); own && own->interpreter_ == interpreter_) {
    const ClassMember* member = own->MemberOfId(DISPID_VALUE);
    Require(member != nullptr, Fault::kUnknownMember);
    return own->Use(*member, flags, args);
  }
  // A description left by an earlier failure must not be taken for that of this call.
  com::GetErrorInfo();
  Variant result;
  com::Check(object->Invoke(DISPID_VALUE, (flags & kPut) ? flags : kGetOrCall, args, &result));
  return Variant(result.Target());
}

HRESULT Instance::GetIDsOfNames(TextView name, DISPID* id) {
  return com::Guarded([&] {
    const auto found = definition_.member_positions.find(base::Upper(name));
    com::Require(found != definition_.member_positions.end() && definition_.members[found->second].is_public,
                 DISP_E_UNKNOWNNAME);
    return com::Store(id, kFirstMemberId + static_cast<DISPID>(found->second));
  });
}

HRESULT Instance::Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* result) {
  return com::Guarded([&] {
    const ClassMember* member = MemberOfId(id);
    com::Require(member != nullptr, DISP_E_MEMBERNOTFOUND);
    // So that the tests of a value, which look for a default member, can tell that there is none to read.
    if (const Procedure* procedure = member->field ? nullptr : ProcedureFor(*member, flags)) {
      com::Require(args.size() == procedure->parameters.size(), DISP_E_BADPARAMCOUNT);
    } else {
      com::Require(member->field.has_value(), DISP_E_MEMBERNOTFOUND);
    }
    Variant value = interpreter_->CallMember(*this, *member, flags, args);
    if (result) *result = std::move(value);
  });
}

// Class_Terminate runs on a successor that holds the fields, so that the code may keep `Me` without keeping
// an object that is going.
void Instance::FinalRelease() {
  if (!terminated_ && definition_.terminate && interpreter_->terminates()) {
    const auto successor = com::Make<Instance>(interpreter_, definition_, std::move(fields_), true);
    interpreter_->Terminate(*successor, *definition_.terminate);
  }
  interpreter_->Dispose(std::move(fields_));
}

}  // namespace vbscript
