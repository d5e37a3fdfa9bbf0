#pragma once

#include "app/instance/host.h"

namespace app {

// Whether the company has been set up: it has a fiscal year.
bool IsCompanySetUp(Host& host);

// Runs the module's first start on the company. True once the company is set up; false when the user gave it
// up, or could not run it, which the wizard has told. Raises when the module cannot start it.
bool RunFirstStart(Host& host);

}  // namespace app
