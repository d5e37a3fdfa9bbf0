#pragma once

#include "platform/tessaran/interfaces/service.h"

// For the OnCmdMsg of a host's window: offers the command, or the question about its state, to a service, and
// answers whether the routing ends there. The service may be null. The failure of a command is raised.
bool RouteToService(IFlgServiceView* service, UINT id, CCmdUI* update);
