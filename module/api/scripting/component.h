#pragma once

#include "platform/com/dispatch.h"

// The action of a script event. The caller presets kScriptGoOn and the scripts may change it.
inline constexpr LONG kScriptGoOn = 1;
// The caller refuses the step.
inline constexpr LONG kScriptCancel = 2;
// The remaining scripts are not called, and the caller goes on.
inline constexpr LONG kScriptStop = 3;

// A user component: a stored script in its script host, or a class of the user's own.
struct IUserComponent : com::Interface<"{2B2DF1FD-6072-4E6E-A680-67C436732150}"> {
  // `context` is the script object of what the component serves. It accepts by answering kScriptGoOn.
  virtual HRESULT Start(IDispatch* context, LONG* answer) = 0;
  // The object whose functions menu commands and operations name.
  virtual HRESULT GetCodeObject(com::Ptr<IDispatch>* code) = 0;
  virtual HRESULT End() = 0;
};

// CLSID_ScriptHost: makes a user component of a script's text.
struct IScriptHost : com::Interface<"{85649F29-5894-457A-BB7F-536B512A46D0}"> {
  // Comes before the code.
  virtual HRESULT put_Language(TextView language) = 0;
  // Fails on a syntax error. Nothing runs before IUserComponent::Start.
  virtual HRESULT put_Code(TextView code) = 0;
  // Ends the script without telling it.
  virtual HRESULT Stop() = 0;
};
