#pragma once

#include "app/commands/options.h"

namespace app {

// `kalvero` without a command: runs the main window until the user closes it. There must be a display.
void RunWindowCommand(const Options& options);

}  // namespace app
