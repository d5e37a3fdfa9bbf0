#pragma once

#include "platform/tessaran/interfaces/service.h"

// A host's state of a command can be told this too: that the user has no right to the command. See
// CCmdUI::Refuse.
struct IFlgCmdUIRefusal : com::Interface<"{6C1B0F3E-5A47-4D2B-9E61-0B7A3C2D94F8}"> {
  virtual HRESULT Refuse() = 0;
};

// For the OnCmdMsg of a host's window: offers the command, or the question about its state, to a service, and
// answers whether the routing ends there. The service may be null. The failure of a command is raised.
bool RouteToService(IFlgServiceView* service, UINT id, CCmdUI* update);
