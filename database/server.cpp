#include "database/server.h"

#include "platform/base/encoding.h"
#include "platform/postgresql/server.h"
#include "platform/sqlite/server.h"

namespace database {

std::shared_ptr<tsql::Server> OpenServer(TextView location) {
  if (const std::optional<postgresql::Location> server = postgresql::ParseLocation(location))
    return postgresql::OpenServer(*server);
  return sqlite::OpenServer(base::ToUtf8(location));
}

}  // namespace database
