#pragma once

#include <memory>

#include "platform/com/dispatch.h"
#include "platform/com/object.h"
#include "platform/vbscript/runtime/variable.h"

namespace vbscript {

class Interpreter;

// An object of a class that the script defines. As an IDispatch it offers the public members by name, and its
// default member as DISPID_VALUE; its code runs in the script that made it, and fails with E_ABORT once that
// script has stopped. Class_Terminate runs when the last reference goes, unless the script has stopped.
class Instance final : public com::Implements<IDispatch> {
 public:
  // The DISPID of a member is its position in the class added to this.
  static constexpr DISPID kFirstMemberId = 0x10000;

  // Fields are Empty, or arrays as declared, and Class_Initialize has run.
  static com::Ptr<Instance> New(std::shared_ptr<Interpreter> interpreter, const ClassDefinition& definition);
  // Made by New, or, with the fields of one that ends, to run its Class_Terminate.
  Instance(std::shared_ptr<Interpreter> interpreter, const ClassDefinition& definition,
           std::vector<Variable> fields, bool terminated);

  const ClassDefinition& definition() const { return definition_; }
  const Interpreter& interpreter() const { return *interpreter_; }
  Variable& field(std::size_t index) { return fields_[index]; }
  // Leaves every field Empty.
  std::vector<Variable> TakeFields();
  // Null for a DISPID that names no member.
  const ClassMember* MemberOfId(DISPID id) const;

  // Reads, assigns or calls the member as `flags` ask: DISPATCH_PROPERTYPUT goes to a Property Let,
  // DISPATCH_PROPERTYPUTREF to a Property Set, and the value assigned is the last argument. Raises the
  // language's errors and those of the code.
  Variant Use(const ClassMember& member, unsigned flags, std::span<Variant> args);

  HRESULT GetIDsOfNames(TextView name, DISPID* id) override;
  HRESULT Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* result) override;

 private:
  ~Instance() override;

  // Of a member that is no field; null when it has none for `flags`.
  static const Procedure* ProcedureFor(const ClassMember& member, unsigned flags);
  Variant UseField(Variable& field, const ClassMember& member, unsigned flags, std::span<Variant> args);
  // The default member of an object that a field holds.
  Variant UseDefault(const com::Ptr<IDispatch>& object, unsigned flags, std::span<Variant> args);
  void FinalRelease() override;

  std::shared_ptr<Interpreter> interpreter_;
  const ClassDefinition& definition_;
  std::vector<Variable> fields_;
  bool terminated_ = false;
};

}  // namespace vbscript
