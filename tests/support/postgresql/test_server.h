#pragma once

#include <memory>
#include <optional>

#include "platform/tsql/session.h"
#include "tests/support/common/folders.h"
#include "tests/support/postgresql/temp_server.h"

namespace test {

// Whether the tests run on the private PostgreSQL cluster (label postgresql) rather than the embedded engine.
bool OnPostgresql();

// Cuts this process's connections to the cluster's socket but `keep`, as a broken network does.
void CutServerConnections(int keep);

// Where a test's databases live: a data directory of its own, or on PostgreSQL a location of its own on
// the cluster. Either goes away with the object.
class TestServer {
 public:
  TestServer();

  const CString& location() const { return location_; }
  // The data directory of the embedded engine; empty on PostgreSQL.
  std::filesystem::path directory() const { return folder_ ? folder_->path() : std::filesystem::path(); }
  std::shared_ptr<tsql::Server> Open() const;

 private:
  std::optional<TempFolder> folder_;
  std::optional<TempServer> cluster_;
  CString location_;
};

}  // namespace test
