#pragma once

#include <optional>

#include "platform/com/unknown.h"

// Whether the host's user may work in one of the products that a class belongs to. Those come from the
// product-information library, libverinfo.so; nothing is answered while it cannot be loaded.
std::optional<bool> IsInProductProfile(IUnknown* host, TextView prog_id);
