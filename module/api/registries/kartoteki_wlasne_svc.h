#pragma once

#include "platform/com/unknown.h"

// Marks the service of the registries' list window, which a host drives through IFlgService.
struct IKartotekiWlasneSvc : com::Interface<"{FAE730C9-A1C6-4D44-B443-14BDDC5AC66D}"> {};
