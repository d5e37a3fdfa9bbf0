#pragma once

#include "platform/vbscript/runtime/interpreter.h"

namespace vbscript {

// One run of a procedure, or of top-level code: it walks the tree and owns the local variables.
class Frame {
 public:
  Frame(Interpreter& interpreter, const Procedure& procedure, bool top_level)
      : interpreter_(interpreter),
        procedure_(procedure),
        top_level_(top_level),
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
  Variant EvaluateBinary(const Expression& binary);
  std::vector<Variant> EvaluateAll(const Expressions& expressions);
  std::vector<LONG> EvaluateIndexes(const Expressions& expressions);
  Variant Call(const Expression& callee, const Expressions& args);
  Variant CallName(const Name& name, const Expressions& args);
  Variant Index(const Variant& indexed, const Expressions& args, TextView name);
  std::pair<com::Ptr<IDispatch>, DISPID> FindMember(const Expression& member);
  Variant Invoke(IDispatch& object, DISPID id, const Expressions& args);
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

  Interpreter& interpreter_;
  const Procedure& procedure_;
  const bool top_level_;
  // By slot; nothing for a name that is not local.
  std::vector<std::optional<Variable>> locals_;
  std::vector<com::Ptr<IDispatch>> with_objects_;
  bool resume_next_ = false;
};

}  // namespace vbscript
