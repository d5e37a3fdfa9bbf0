#pragma once

#include "module/api/scripting/object.h"

// The instance's script root; empty in a host that runs no user components. Raises E_POINTER without an
// instance, and for a root that cannot own objects.
com::Ptr<QXE::IObject> FindScriptRoot(IFlgInstance* instance);
