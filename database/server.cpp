#include "database/server.h"

#include "platform/base/encoding.h"
#include "platform/sqlite/server.h"

namespace database {

std::shared_ptr<tsql::Server> OpenServer(TextView location) {
  return sqlite::OpenServer(base::ToUtf8(location));
}

}  // namespace database
