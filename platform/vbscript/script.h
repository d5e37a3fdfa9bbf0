#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/com/dispatch.h"
#include "platform/com/object.h"
#include "platform/vbscript/errors.h"
#include "platform/vbscript/site.h"

namespace vbscript {

class Interpreter;

// One running script: its code, its global variables and the objects that the host named for it.
// Made with com::Make<Script>(site). The language is described in docs/vbscript.md.
//
// As an IDispatch it offers the script's public procedures. Every member may be called again from an
// object that the script is calling.
class Script final : public com::Implements<IDispatch> {
 public:
  explicit Script(std::shared_ptr<Site> site);

  // Makes the object a global name of the script and keeps it until Stop.
  void AddObject(TextView name, IDispatch* object);

  // Declares the procedures and globals of the source and queues its top-level code; nothing runs yet.
  // A syntax error is thrown as a ScriptError, and then nothing is added.
  void AddCode(TextView source);
  // Runs the queued top-level code, once. An error that the script does not handle is a ScriptError.
  void Run();

  // Nothing when the script has no such public procedure.
  std::optional<std::size_t> ParameterCount(TextView procedure) const;
  // Calls a public procedure; a Sub gives Empty. A ByRef parameter assigns to the target of an argument
  // made by Variant::Reference. Raises DISP_E_UNKNOWNNAME, DISP_E_BADPARAMCOUNT or a ScriptError.
  Variant Call(TextView procedure, std::span<Variant> args = {});

  // Ends the script for good and releases all that it holds, which also breaks reference cycles with the
  // host. Code that is running ends with E_ABORT, whatever its On Error says, and so do later calls.
  void Stop();
  bool stopped() const;
  // Has `stop_requested` asked every few statements of running code whether to stop; once it answers true,
  // the script stops as by Stop, with a text that says it was interrupted. It must be cheap and not raise.
  void SetInterrupt(std::function<bool()> stop_requested);

  // What ended the latest run or call, if the script failed; an HRESULT cannot carry the position.
  const std::optional<ScriptError>& last_error() const;

  HRESULT GetIDsOfNames(TextView name, DISPID* id) override;
  HRESULT Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* result) override;

 private:
  ~Script() override;

  std::shared_ptr<Interpreter> interpreter_;
  // A procedure's DISPID is its position here, counted from 1.
  std::vector<CString> dispatched_names_;
};

}  // namespace vbscript
