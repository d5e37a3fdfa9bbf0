#pragma once

#include <functional>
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

// How the server's session of a statement under way is broken: ended by the server, or cut off by the
// network.
enum class ServerFault { kEnd, kCut };

// Runs `operation` while the `nth` row from now that a statement inserts into `table` of the location's
// `database` (its own name on the server) makes the server's session wait there, as in the middle of the
// statements that went to the server together; then breaks that session. Answers whether the operation met
// the fault. Once the operation is over the table is as it was, and no session of the server is left under
// way.
bool BreakInsideInsert(const CString& location, const std::string& database, TextView table, int nth,
                       ServerFault fault, const std::function<void()>& operation);

// Runs `operation` while the server's turn to commit a transaction that notifies listeners, which all of
// its databases share, is held by a session that cannot use it: one of another database stopped as it was
// given the turn. It is let go once a session of the location's `database` waits for the turn, or else when
// the operation is over. Answers whether one waited.
bool HoldNotifyingTurn(const CString& location, const std::string& database,
                       const std::function<void()>& operation);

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
