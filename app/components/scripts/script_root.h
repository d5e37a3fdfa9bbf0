#pragma once

#include "platform/tessaran/interfaces/instance.h"

namespace app {

// The object that scripts know as `Kalvero` and that owns all script objects, for Host::SetScriptRoot.
com::Ptr<IUnknown> MakeScriptRoot(IFlgInstance* instance);

}  // namespace app
