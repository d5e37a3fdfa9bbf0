#pragma once

#include "app/commands/options.h"
#include "app/instance/host.h"

namespace app {

// What the host needs to log the options' user in, whose password, if he has one, is asked for in a window.
// Nothing when the user would rather not log in. Raises E_ACCESSDENIED for an unknown user, and once each of
// his attempts was wrong.
std::optional<HostOptions> WindowLogIn(const Options& options, tsql::Server& server);

// `kalvero` without a command: runs the main window until the user closes it. There must be a display.
void RunWindowCommand(const Options& options);

}  // namespace app
