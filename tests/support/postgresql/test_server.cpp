#include "tests/support/postgresql/test_server.h"

#include "database/server.h"

namespace test {

bool OnPostgresql() { return !ClusterSocket().empty(); }

TestServer::TestServer() {
  if (OnPostgresql()) {
    location_ = cluster_.emplace().location();
  } else {
    location_ = LocationOf(folder_.emplace().path());
  }
}

std::shared_ptr<tsql::Server> TestServer::Open() const { return database::OpenServer(location_); }

}  // namespace test
