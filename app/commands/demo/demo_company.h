#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

namespace app {

// Gives a freshly installed company something to look at, in one transaction: last year closed and this one
// open, their charts with linked registries, and postings. All of it is invented. Failures are raised.
void FillDemoCompany(IFlgDataFactory* factory);

}  // namespace app
