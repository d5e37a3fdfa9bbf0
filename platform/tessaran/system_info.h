#pragma once

#include "platform/base/types.h"

// The name of this workstation; without `with_domain` only up to its first dot.
CString DrvGetComputerName(bool with_domain = false);

// The version of the program and its modules, which are released together.
CString GetModuleVersionText();
