#pragma once

#include "module/api/scripting/component.h"
#include "module/api/scripting/dispinterfaces.h"

// An event that user components can be bound to.
struct ScriptEvent {
  // Also the name of the function that handles it.
  TextView name;
  // The interface that a component must offer to hear it.
  IID iid = QXA::ObiektZdarzenia::kIid;
  // Whether kScriptCancel keeps the remaining components from being called, as kScriptStop always does.
  bool cancel_stops = true;
};
