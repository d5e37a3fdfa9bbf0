#pragma once

#include <functional>
#include <initializer_list>

#include "platform/vbscript/script.h"
#include "tests/support/common/checks.h"

namespace test {

inline constexpr HRESULT kRefused = com::Code(0x80041169);

// What a script did, in order; each entry ends with a semicolon.
using Log = std::shared_ptr<CString>;

// A script whose site writes to a log and which has these names:
//   Echo value              logs the value
//   Host.Run                calls `callback`
//   CreateObject("Box")     a collection that logs its end, with Name, Item(i), Add, Self, Double (ByRef)
//                           and Refuse (fails with kRefused); its default is Item, or Name without an index
//   NewBox(name)            a named Box
struct ScriptRig {
  ScriptRig();

  // The log, followed by "!number@line:column" if the script failed.
  CString Run(TextView source);

  Log log = std::make_shared<CString>();
  std::function<void()> callback;
  com::Ptr<vbscript::Script> script;
};

struct ScriptCase {
  CString source;
  CString expected;
};

void ExpectOutputs(std::initializer_list<ScriptCase> cases);
// Each source is an expression, and a failure is "!number".
void ExpectValues(std::initializer_list<ScriptCase> cases);

}  // namespace test
