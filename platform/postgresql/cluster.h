#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/postgresql/link.h"

namespace postgresql {

// What the processes of one server location share: its databases, the numbers of the living sessions and
// the installation lock. They live in the location's own database, which is made at first use. What a
// process holds is a session-level advisory lock on the connection to that database that its sessions
// share, so the server lets go of it when the process dies.
class Cluster {
 public:
  // Raises tsql::Error, naming the server, when it cannot be reached.
  explicit Cluster(Location location);

  const Location& location() const;
  // The name of a database of the server on PostgreSQL.
  std::string DatabaseOf(TextView name) const;

  std::vector<CString> Databases();
  // Ignores case.
  std::optional<CString> Find(TextView name);
  // Makes a database, unless there is one of that name, and lets `set_up` fill it on a link of its own
  // before it gets its name: a database is there whole or not at all.
  void CreateDatabase(TextView name, const std::function<void(Link&)>& set_up = {});
  void DropDatabase(TextView name);
  void RenameDatabase(TextView from, TextView to);

  // Held for as long as the pointer is, also after this object is gone.
  std::shared_ptr<const LONG> ClaimSpid();
  bool IsAlive(LONG spid);
  std::shared_ptr<const void> LockInstallation(std::chrono::milliseconds patience);

  // The link to the location's own database, which the numbers and the lock held through it keep.
  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace postgresql
