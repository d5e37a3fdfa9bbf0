#pragma once

#include "platform/com/unknown.h"

namespace app {

// CLSID_UmiejscowienieKont: makes the report definitions (spr_Definicja) of a new year and places its
// accounts in their positions, from the template of the reports, or as a copy of a year of another company
// read over its own connection. A kind of report that the source year lacks is made from the template. It
// writes on the instance's active connection, inside the caller's transaction, and raises on a year that
// does not exist or already has a definition of a kind asked for.
com::Ptr<IUnknown> MakeAccountPlacement();

}  // namespace app
