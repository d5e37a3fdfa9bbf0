#include <algorithm>
#include <limits>

#include "platform/base/scope_exit.h"
#include "platform/vbscript/runtime/frame.h"
#include "platform/vbscript/runtime/operators.h"
#include "platform/vbscript/runtime/values.h"
#include "platform/vbscript/stack.h"

namespace vbscript {
namespace {

bool IsTrue(Variant value) {
  const Variant plain = ValueOf(std::move(value));
  return !plain.IsNull() && BoolOf(plain);
}

// How a loop ends when its body ended with `flow`.
Flow AfterLoop(Flow flow, Flow own_exit) { return flow == own_exit ? Flow::kNext : flow; }

// The bound of a For loop: a number, or a date as it is.
Variant BoundOf(Variant value) {
  const Variant plain = ValueOf(std::move(value));
  return plain.vt() == VT_DATE ? plain : NumberOf(plain);
}

com::Ptr<IEnumVARIANT> Enumerate(const Variant& collection) {
  if (IsArray(collection)) {
    const Variant array = ArrayOf(collection);
    const auto elements = array.array().elements();
    return com::MakeEnumerator({elements.begin(), elements.end()});
  }
  Require(collection.object() != nullptr, Fault::kNotCollection);
  Variant answer;
  const HRESULT result = ObjectOf(collection)->Invoke(DISPID_NEWENUM, kGetOrCall, {}, &answer);
  if (result != DISP_E_MEMBERNOTFOUND) com::Check(result);
  com::Ptr<IEnumVARIANT> items = answer.Query<IEnumVARIANT>();
  Require(items != nullptr, Fault::kNotCollection);
  return items;
}

void Resize(Variant& place, std::vector<LONG> extents, bool preserve) {
  const bool is_sized = place.vt() == VT_ARRAY_VARIANT && !std::as_const(place).array().extents().empty();
  if (!preserve || !is_sized) return Overwrite(place, SafeArray::WithExtents(std::move(extents)));
  const std::vector<LONG> old = std::as_const(place).array().extents();
  Require(std::equal(old.begin(), old.end() - 1, extents.begin(), extents.end() - 1), Fault::kBadIndex);
  // Objects that are cut off must not end, and perhaps call the script, in the middle of the change.
  const Variant kept = extents.back() < old.back() ? place : Variant();
  place.array().ResizeLast(extents.back());
}

}  // namespace

Flow Frame::Execute(const Block& block) {
  // An empty loop body is a step too.
  interpreter_.Step();
  for (const Statement* statement : block) {
    try {
      interpreter_.Step();
      Require(HasStackRoom(), Fault::kOutOfStack);
      const Flow flow = std::visit([this](const auto& action) { return Do(action); }, statement->action);
      interpreter_.CheckRunning();
      if (flow != Flow::kNext) return flow;
    } catch (...) {
      HandleError(statement->position);
    }
  }
  return Flow::kNext;
}

// Inside a catch block: passes the error on, or leaves it in Err and returns.
void Frame::HandleError(Position position) {
  const ScriptError error = CaughtScriptError(position);
  if (!resume_next_ || !interpreter_.running()) throw error;
  interpreter_.err().Record(error);
}

bool Frame::Holds(const Expression& condition, Position position) {
  try {
    return IsTrue(Evaluate(condition));
  } catch (...) {
    throw CaughtScriptError(position);
  }
}

bool Frame::Chooses(const Branch& branch) {
  try {
    return branch.tests.empty() || IsTrue(Evaluate(*branch.tests.front()));
  } catch (...) {
    HandleError(branch.position);
    // The statement after a failed condition is the first one of its branch.
    return true;
  }
}

Flow Frame::Do(const Assignment& assignment) {
  Variant value = Evaluate(*assignment.value);
  if (assignment.is_set) {
    Require(value.IsObject(), Fault::kObjectRequired, assignment.value->name.text);
  } else {
    value = ValueOf(std::move(value));
  }
  interpreter_.CheckRunning();
  Assign(*assignment.target, std::move(value), assignment.is_set);
  return Flow::kNext;
}

Flow Frame::Do(const CallStatement& call) {
  if (call.callee->kind == Expression::Kind::kName) {
    CallName(call.callee->name, call.args, true);
    return Flow::kNext;
  }
  Call(*call.callee, call.args);
  return Flow::kNext;
}

Flow Frame::Do(const ReDim& redim) {
  for (const auto& [name, bounds] : redim.arrays) {
    std::vector<LONG> extents = EvaluateIndexes(bounds);
    for (LONG& extent : extents) {
      Require(extent >= -1, Fault::kBadIndex);
      Require(extent < std::numeric_limits<LONG>::max(), Fault::kOutOfMemory);
      ++extent;
    }
    const Variable* variable = FindVariable(name);
    if (!variable) variable = &AddVariable(name);
    Require(variable->kind != Variable::Kind::kFixedArray, Fault::kFixedArray, name.text);
    Resize(Writable(name), std::move(extents), redim.preserve);
  }
  return Flow::kNext;
}

Flow Frame::Do(const Erase& erase) {
  Variant& place = Writable(erase.name);
  const std::vector<LONG> extents = std::as_const(place).array().extents();
  const bool keeps_size = UsedVariable(erase.name).kind == Variable::Kind::kFixedArray;
  Overwrite(place, keeps_size ? SafeArray::WithExtents(extents) : SafeArray());
  return Flow::kNext;
}

Flow Frame::Do(const If& statement) {
  for (const Branch& branch : statement.branches) {
    if (Chooses(branch)) return Execute(branch.body);
  }
  return Flow::kNext;
}

Flow Frame::Do(const Select& select) {
  const Variant subject = ValueOf(Evaluate(*select.subject));
  const auto matches = [&](const Expression* test) {
    return IsTrue(
        Apply(Operator::kEqual, subject, Evaluate(*test), {false, test->kind == Expression::Kind::kLiteral}));
  };
  for (const Branch& branch : select.branches) {
    if (branch.tests.empty() || std::ranges::any_of(branch.tests, matches)) return Execute(branch.body);
  }
  return Flow::kNext;
}

Flow Frame::Do(const For& loop) {
  const Variant first = BoundOf(Evaluate(*loop.first));
  const Variant last = BoundOf(Evaluate(*loop.last));
  const Variant step = loop.step ? NumberOf(Evaluate(*loop.step)) : Variant(SHORT{1});
  const Operator within = step.ToDouble() < 0 ? Operator::kGreaterOrEqual : Operator::kLessOrEqual;
  Variant& counter = Writable(loop.counter);
  Overwrite(counter, first);
  while (IsTrue(Apply(within, counter, last))) {
    if (const Flow flow = Execute(loop.body); flow != Flow::kNext) return AfterLoop(flow, Flow::kExitFor);
    Overwrite(counter, Apply(Operator::kAdd, counter, step));
  }
  return Flow::kNext;
}

Flow Frame::Do(const ForEach& loop) {
  // An enumerator need not keep its collection alive.
  const Variant collection = Evaluate(*loop.collection);
  const com::Ptr<IEnumVARIANT> items = Enumerate(collection);
  Variant& variable = Writable(loop.item);
  for (Variant item; com::Check(items->Next(&item));) {
    Overwrite(variable, std::exchange(item, {}));
    if (const Flow flow = Execute(loop.body); flow != Flow::kNext) return AfterLoop(flow, Flow::kExitFor);
  }
  Overwrite(variable, {});
  return Flow::kNext;
}

Flow Frame::Do(const Loop& loop) {
  const auto goes_on = [&] {
    return !loop.condition || Holds(*loop.condition, loop.condition_position) != loop.until;
  };
  if (loop.tests_first && !goes_on()) return Flow::kNext;
  do {
    const Flow flow = Execute(loop.body);
    if (flow != Flow::kNext) return loop.is_do ? AfterLoop(flow, Flow::kExitDo) : flow;
  } while (goes_on());
  return Flow::kNext;
}

Flow Frame::Do(const With& with) {
  // Nothing is no error until a member is used.
  Variant object = Evaluate(*with.object);
  Require(object.IsObject(), Fault::kObjectRequired, with.object->name.text);
  with_objects_.push_back(std::move(object));
  const base::ScopeExit leave([this] { with_objects_.pop_back(); });
  return Execute(with.body);
}

Flow Frame::Do(const Exit& exit) {
  // Exit Sub, Function and Property clear Err, as On Error does.
  if (exit.flow == Flow::kExitProcedure) interpreter_.err().Clear();
  return exit.flow;
}

Flow Frame::Do(const OnError& on_error) {
  resume_next_ = on_error.resume_next;
  interpreter_.err().Clear();
  return Flow::kNext;
}

}  // namespace vbscript
