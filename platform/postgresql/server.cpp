#include "platform/postgresql/server.h"

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/postgresql/cluster.h"
#include "platform/postgresql/connection.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

// The refusal of a database that is not there.
class MissingDatabase final : public tsql::Error {
 public:
  explicit MissingDatabase(TextView name)
      : tsql::Error(DB_E_ERRORSINCOMMAND, base::Format(L"Nie ma bazy danych '%ls'.", name)) {}
};

class Engine final : public tsql::Engine, public std::enable_shared_from_this<Engine> {
 public:
  explicit Engine(const postgresql::Location& location) : cluster_(location) {}

  CString Name() const override { return cluster_.location().Name(); }
  std::vector<CString> Databases() override { return cluster_.Databases(); }
  bool HasDatabase(TextView name) override { return cluster_.Find(name).has_value(); }
  void CreateDatabase(TextView name) override { cluster_.CreateDatabase(name, SetUpDatabase); }
  void DropDatabase(TextView name) override { cluster_.DropDatabase(name); }
  void RenameDatabase(TextView from, TextView to) override { cluster_.RenameDatabase(from, to); }

  CString Location(TextView name) override {
    return base::Format(L"%ls na serwerze %ls",
                        base::FromUtf8(cluster_.DatabaseOf(cluster_.Find(name).value_or(CString(name)))),
                        Name());
  }
  bool IsAlive(LONG spid) override { return cluster_.IsAlive(spid); }

  std::shared_ptr<const void> LockInstallation(std::chrono::milliseconds patience) override {
    return cluster_.LockInstallation(patience);
  }

  std::shared_ptr<tsql::Session> Connect(TextView database) override {
    return tsql::OpenSession(shared_from_this(), database);
  }
  // A database of the location is made under a name of its own and renamed once it is whole, and the name
  // that it is renamed to is the one that it keeps.
  std::shared_ptr<tsql::Session> ConnectWhole(TextView database) override {
    try {
      return Connect(database);
    } catch (const MissingDatabase&) {
      return nullptr;
    }
  }

  std::shared_ptr<const LONG> ClaimSpid() override { return cluster_.ClaimSpid(); }

  std::unique_ptr<tsql::Connection> Open(TextView database, tsql::Environment& environment) override {
    CString name;
    return OpenNamed(database, environment, name);
  }

  // The name is mostly the database's own, so the databases are asked for only where the server does not
  // know it: no two names differ in case alone.
  std::unique_ptr<tsql::Connection> OpenNamed(TextView database, tsql::Environment& environment,
                                              CString& name) override {
    try {
      auto opened =
          std::make_unique<Connection>(cluster_.location(), cluster_.DatabaseOf(database), environment);
      name = database;
      return opened;
    } catch (const tsql::Error&) {
      const std::optional<CString> found = cluster_.Find(database);
      if (!found) throw MissingDatabase(database);
      if (*found == database) throw;
      name = *found;
      return std::make_unique<Connection>(cluster_.location(), cluster_.DatabaseOf(*found), environment);
    }
  }

 private:
  Cluster cluster_;
};

}  // namespace

std::shared_ptr<tsql::Server> OpenServer(const Location& location) {
  return std::make_shared<Engine>(location);
}

}  // namespace postgresql
