#pragma once

#include <memory>

#include "platform/postgresql/location.h"
#include "platform/tsql/session.h"

namespace postgresql {

// The server at `location`, whose databases each company of the location lives in. Raises tsql::Error,
// naming the server, when it cannot be reached.
std::shared_ptr<tsql::Server> OpenServer(const Location& location);

}  // namespace postgresql
