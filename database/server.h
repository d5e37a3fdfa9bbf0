#pragma once

#include <memory>

#include "platform/tsql/session.h"

namespace database {

// Opens the server that `location` names, as `--data` takes it and the server's Name() gives it back: a
// data directory of the embedded engine, made when it is missing, or a PostgreSQL server by its
// `postgresql://` address or the folder of its socket. Raises tsql::Error.
std::shared_ptr<tsql::Server> OpenServer(TextView location);

}  // namespace database
