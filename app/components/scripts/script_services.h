#pragma once

#include "platform/com/unknown.h"

// The classes of module/api/scripting/services.h.
namespace app {

// It sums the postings of dkr_Pozycja.
com::Ptr<IUnknown> MakeAccountBalances();
com::Ptr<IUnknown> MakeConnectionDescription();
// No sibling module keeps anything here, so the object has only `Id` and `Polaczenie`.
com::Ptr<IUnknown> MakeRelatedObject();

}  // namespace app
