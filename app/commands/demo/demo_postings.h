#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

namespace app {

// Books a few events in each of the two years, and closes last year's result accounts to its financial
// result. Debits equal credits throughout.
void AddDemoPostings(IFlgDataFactory* factory, LONG last_year_id, LONG this_year_id);

}  // namespace app
