#pragma once

#include "app/instance/host.h"

namespace app {

// Whether the company has been set up: it has a fiscal year.
bool IsCompanySetUp(Host& host);

// Runs the module's first start on the company. True once the company is set up; false when the user gave it
// up, or was refused it, which the wizard has told. Raises any other failure, which the wizard has not told.
bool RunFirstStart(Host& host);

}  // namespace app
