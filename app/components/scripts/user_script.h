#pragma once

#include <functional>

#include "platform/tessaran/interfaces/instance.h"
#include "platform/vbscript/script.h"

namespace app {

// A user's script as the program runs it: with the instance's script root as `Kalvero`, with message boxes,
// and with the classes that scripts may create. Failures are raised with the script's line in their text. A
// transaction that a run or a call leaves open is rolled back, and that is a failure too; so is ending
// the caller's transaction. A run or a call that lasts offers the user to interrupt it, which stops the
// script for good.
class UserScript {
 public:
  // Raises a syntax error; nothing runs yet.
  UserScript(IFlgInstance* instance, TextView code);
  UserScript(const UserScript&) = delete;
  UserScript& operator=(const UserScript&) = delete;
  // Releases all that the script holds, and with it its locks.
  ~UserScript() { Stop(); }

  void AddObject(TextView name, IDispatch* object) { script_->AddObject(name, object); }
  // The code outside the procedures.
  void Run();
  bool HasProcedure(TextView name) const { return script_->ParameterCount(name).has_value(); }
  // The procedure may leave out the last parameters, which it does not need.
  Variant Call(TextView procedure, std::span<Variant> args = {});
  void Stop() { script_.get()->Stop(); }

 private:
  void Guard(const std::function<void()>& code);

  IFlgInstancePtr instance_;
  com::Ptr<vbscript::Script> script_;
};

// Runs a whole script, in which WScript.Echo hands `echo` a line.
void RunScript(IFlgInstance* instance, TextView code, std::function<void(TextView)> echo);

}  // namespace app
