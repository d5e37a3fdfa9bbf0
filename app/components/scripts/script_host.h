#pragma once

#include "platform/com/unknown.h"

namespace app {

// An object of CLSID_ScriptHost: a stored VBScript as a user component. Its context is the global `Kontekst`.
// It hears every event through the procedure of the event's name. A function `Inicjuj` that answers False
// refuses the start, and `Zakoncz` hears the end; both may be absent.
com::Ptr<IUnknown> MakeScriptHost();

}  // namespace app
