#pragma once

#include "platform/com/dispatch.h"

// The hold that a window has on the script object of one of its parts, which scripts may keep for longer.
// Destroying it must cut that object off from the part.
class EmbeddedScriptObject {
 public:
  virtual ~EmbeddedScriptObject() = default;
  virtual com::Ptr<IDispatch> Dispatch() = 0;
};
