#pragma once

#include "platform/vbscript/runtime/interpreter.h"

namespace vbscript {

class Instance;

// One run of a procedure, or of top-level code: it walks the tree and owns the local variables. The
// procedure of a class runs for an instance, whose members its names reach before the globals.
class Frame {
 public:
  Frame(Interpreter& interpreter, const Procedure& procedure, bool top_level, Instance* self = nullptr)
      : interpreter_(interpreter),
        procedure_(procedure),
        top_level_(top_level),
        self_(self),
        locals_(procedure.slot_count) {}

  // Takes one argument for each parameter and gives a function's result.
  Variant Run(std::span<Variant> args);

 private:
  // A variable, or an element reached from it through one or more arrays. Unlike a pointer it stays safe
  // when code that runs meanwhile resizes or copies an array.
  struct Place {
    const Variant& Read() const;
    void Write(Variant value) const;

    Variant* variable;
    std::vector<std::vector<LONG>> path;
  };

  // frame.cpp: names and assignment.
  Variable* FindVariable(const Name& name);
  // The member of the instance that a name means, unless a local hides it.
  const ClassMember* OwnMember(const Name& name) const;
  Variable& AddVariable(const Name& name);
  Variable& UsedVariable(const Name& name);
  bool NamesRoutine(const Name& name) const;
  bool IsOwnResult(const Name& name) const;
  Variant& Writable(const Name& name);
  std::optional<Place> FindPlace(const Expression& expression);
  void Assign(const Expression& target, Variant value, bool is_set);

  // expressions.cpp
  Variant Evaluate(const Expression& expression);
  Variant EvaluateName(const Name& name);
  Variant New(const Name& name);
  Variant EvaluateBinary(const Expression& binary);
  std::vector<Variant> EvaluateAll(const Expressions& expressions);
  std::vector<LONG> EvaluateIndexes(const Expressions& expressions);
  Variant Call(const Expression& callee, const Expressions& args);
  // A call as a statement discards the result, which a conversion may not.
  Variant CallName(const Name& name, const Expressions& args, bool as_statement = false);
  Variant Index(const Variant& indexed, const Expressions& args, TextView name);
  std::pair<com::Ptr<IDispatch>, DISPID> FindMember(const Expression& member);
  Variant Invoke(IDispatch& object, DISPID id, const Expressions& args);
  // An instance of this script's classes and its member: those are used directly, so that their errors
  // keep the place where they happened.
  std::optional<std::pair<Instance*, const ClassMember*>> OwnInstance(IDispatch& object, DISPID id) const;
  template <class Callee>
  Variant WithReferences(const Expressions& args, Callee callee);

  // statements.cpp
  Flow Execute(const Block& block);
  void HandleError(Position position);
  bool Holds(const Expression& condition, Position position);
  bool Chooses(const Branch& branch);
  Flow Do(const Assignment& assignment);
  Flow Do(const CallStatement& call);
  Flow Do(const ReDim& redim);
  Flow Do(const Erase& erase);
  Flow Do(const If& statement);
  Flow Do(const Select& select);
  Flow Do(const For& loop);
  Flow Do(const ForEach& loop);
  Flow Do(const Loop& loop);
  Flow Do(const With& with);
  Flow Do(const Exit& exit);
  Flow Do(const OnError& on_error);
  Flow Do(const Breakpoint&) { return Flow::kNext; }

  Interpreter& interpreter_;
  const Procedure& procedure_;
  const bool top_level_;
  Instance* const self_;
  // By slot; nothing for a name that is not local.
  std::vector<std::optional<Variable>> locals_;
  // What each open With names, Nothing included.
  std::vector<Variant> with_objects_;
  bool resume_next_ = false;
};

}  // namespace vbscript
