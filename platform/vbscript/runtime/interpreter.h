#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/vbscript/library/random_numbers.h"
#include "platform/vbscript/runtime/err_object.h"
#include "platform/vbscript/runtime/variable.h"
#include "platform/vbscript/site.h"
#include "platform/vbscript/syntax/tree.h"

namespace vbscript {

class Instance;

// The state that all procedures of a script share, and the ways into it. Script gives the contracts. The
// instances of its classes keep it, so that their code stays; Stop breaks the cycles through its globals.
class Interpreter : public std::enable_shared_from_this<Interpreter> {
 public:
  explicit Interpreter(std::shared_ptr<Site> site);

  void AddObject(TextView name, IDispatch* object);
  void Add(std::unique_ptr<Program> program);
  void Run();
  const Procedure* FindPublic(TextView name) const;
  Variant CallPublic(TextView name, std::span<Variant> args);
  void Stop();
  bool stopped() const { return stopped_; }
  // Whether code may run: until the script stops, and in the Class_Terminate that its end runs.
  bool running() const { return !stopped_ || (terminates() && terminators_ > 0); }
  // Whether an instance that goes now runs its Class_Terminate.
  bool terminates() const { return !stopped_ || (ending_ && !interrupted_); }
  void SetInterrupt(std::function<bool()> stop_requested) { stop_requested_ = std::move(stop_requested); }
  const std::optional<ScriptError>& last_error() const { return last_error_; }

  // For running code. Keys are names in upper case, and a variable keeps its address while any code runs.
  Variable* FindGlobal(const CString& key);
  Variable& AddGlobal(const CString& key) { return globals_[key]; }
  const Procedure* FindProcedure(const CString& key) const;
  const ClassDefinition* FindClass(const CString& key) const;
  // A member of an instance used from outside the script's code.
  Variant CallMember(Instance& instance, const ClassMember& member, unsigned flags, std::span<Variant> args);
  // Runs Class_Terminate; what it raises goes nowhere.
  void Terminate(Instance& instance, const Procedure& terminate);
  // Releases the fields of an instance that ends. Releases that they cause are queued rather than nested,
  // so that a long chain of instances does not exhaust the stack.
  void Dispose(std::vector<Variable> fields);
  // Every instance is known from its making to its end.
  void Enrol(Instance* instance) { instances_.insert(instance); }
  void Leave(Instance* instance) { instances_.erase(instance); }
  // Raises E_ABORT unless running.
  void CheckRunning() const;
  // The same, for a step of running code; every so many steps it asks whether to stop.
  void Step();
  ErrObject& err() { return *err_; }
  Site& site() { return *site_; }
  RandomNumbers& random() { return random_; }

 private:
  template <class Body>
  Variant Enter(Body body);
  // At the end of the script, while code may still run: their Class_Terminate sees the other globals.
  void ReleaseGlobalsInTurn();
  void ReleaseIfStopped();
  // Instances that hold each other would otherwise keep themselves and the interpreter for ever.
  void EmptyInstances();

  std::shared_ptr<Site> site_;
  com::Ptr<ErrObject> err_ = com::Make<ErrObject>();
  std::vector<std::unique_ptr<Program>> programs_;
  std::deque<const Procedure*> queued_;
  std::unordered_map<CString, const Procedure*> procedures_;
  std::unordered_map<CString, const ClassDefinition*> classes_;
  std::vector<std::vector<Variable>> disposed_;
  std::unordered_set<Instance*> instances_;
  bool disposing_ = false;
  std::unordered_map<CString, Variable> globals_;
  std::optional<ScriptError> last_error_;
  RandomNumbers random_;
  std::function<bool()> stop_requested_;
  unsigned steps_ = 0;
  int open_entries_ = 0;
  bool stopped_ = false;
  bool ending_ = false;
  int terminators_ = 0;
  bool interrupted_ = false;
};

}  // namespace vbscript
