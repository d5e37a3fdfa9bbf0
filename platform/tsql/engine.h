#pragma once

#include <functional>

#include "platform/tsql/plan.h"
#include "platform/tsql/session.h"
#include "platform/tsql/values/row_buffer.h"

// All that the interpreter needs of a database engine. Failures are raised as tsql::Error: a taken key
// as DB_E_ERRORSINCOMMAND, any other broken constraint as DB_E_INTEGRITYVIOLATION.
namespace tsql {

// What every engine says of a broken constraint.
inline constexpr TextView kNullRefused = L"Kolumna %ls nie może mieć wartości NULL.";
inline constexpr TextView kCheckBroken = L"Dane naruszają ograniczenie %ls.";
inline constexpr TextView kForeignKeyBroken =
    L"Dane naruszają klucz obcy: wskazany wiersz nie istnieje albo inne wiersze odwołują się do zmienianego.";
inline constexpr TextView kKeyTaken = L"Nie można zapisać powtórzonej wartości klucza (%ls).";

// #name is a session's own. ##name is seen by all, but ends with the session that made it.
inline bool IsGlobalTemporary(TextView name) { return name.starts_with(L"##"); }
inline bool IsPrivate(TextView name) { return name.starts_with(L'#') && !IsGlobalTemporary(name); }

// An entry of the catalogue, kept as the T-SQL that defined it. One whose name IsPrivate belongs
// to the connection alone.
struct StoredObject {
  CString name;
  ObjectKind kind;
  CString definition;
  LONG id = 0;
};

// Thrown when the schema may have changed since a statement was prepared. Nothing has been done.
struct StalePlan {};

// It may be run again while it is running, from a function that it calls.
class PreparedStatement {
 public:
  struct Changes {
    LONG count = 0;
    // The last value that an insert gave to an identity column.
    std::int64_t identity = 0;
  };

  virtual ~PreparedStatement() = default;

  // All or nothing. A query adds its result to `rows`.
  virtual Changes Run(std::span<const Value> variables, RowBuffer* rows) = 0;
};

// One session's link to one database. Its prepared statements may outlive it, but not run any more.
class Connection {
 public:
  virtual ~Connection() = default;

  // How long to wait for another connection (negative: without end), and the code to fail with.
  virtual void SetWaitLimit(std::chrono::milliseconds limit, HRESULT code) = 0;

  // Changes whenever anyone replaces or removes a stored object.
  virtual std::int64_t SchemaVersion() = 0;
  // The version as last learnt without asking, where a statement prepared for it raises StalePlan as it runs
  // should the version no longer hold: so that the first statement of a request, bound and run at once,
  // needs no question of its own. Nothing where it must be asked.
  virtual std::optional<std::int64_t> KnownSchemaVersion() { return std::nullopt; }
  // While held (the calls nest), reads outside a transaction share one snapshot of the database, taken at
  // the first of them, and keep no writer waiting. A write or a transaction ends the snapshot; the reads
  // after it start another.
  virtual void HoldSnapshot(bool hold) = 0;
  // While set, changes of the schema in a transaction may go with later statements, as
  // Session::BatchSchemaChanges tells. An engine whose changes cost no round trip does nothing.
  virtual void BatchSchemaChanges(bool batch) { (void)batch; }
  // Names ignore case.
  virtual std::optional<StoredObject> FindObject(TextView name) = 0;
  // All but the private ones, in no particular order.
  virtual std::vector<StoredObject> Objects() = 0;
  virtual void StoreObject(const StoredObject& object) = 0;
  virtual void RemoveObject(TextView name) = 0;
  // The global temporary objects, each with the @@spid of its maker.
  virtual std::vector<std::pair<CString, LONG>> Owners() = 0;
  virtual void SetOwner(TextView name, LONG spid) = 0;

  // Makes the calls of `change`, which alone may store and remove objects, tables and indexes, all or
  // nothing. Unless it touches only private tables, it has the database to itself.
  virtual void ChangeSchema(bool is_private, const std::function<void()>& change) = 0;
  virtual void CreateTable(const plan::Table& table) = 0;
  // `after` has what `before` has, and then more. New columns that refuse null take their fallback.
  virtual void ExtendTable(const plan::Table& before, const plan::Table& after) = 0;
  virtual void DropTable(const plan::Table& table) = 0;
  virtual void CreateIndex(const plan::Table& table, const plan::Index& index) = 0;
  virtual void DropIndex(const plan::Table& table, TextView name) = 0;
  // Empties the table and starts its identity anew.
  virtual void TruncateTable(const plan::Table& table) = 0;

  virtual std::unique_ptr<PreparedStatement> Prepare(const plan::Statement& statement) = 0;
  // Whether a running statement may call back into the layer, for a user function over its rows. One
  // that cannot has such functions written into the statement where their bodies allow it.
  virtual bool CallsBack() const { return true; }

  // While on, a single-row insert into a table of the database, inside a transaction, may go to the server
  // with the next statement or the commit, as Session::DeferAnswer says. An engine may ignore it.
  virtual void DeferAnswers(bool /*on*/) {}
  // Sends at once what went under DeferAnswers and still waits for its answer, raising its failure here.
  virtual void SendDeferred() {}

  // Transactions do not nest and are serializable. A commit that fails has rolled back.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual void Save(int savepoint) = 0;
  virtual void RollbackTo(int savepoint) = 0;
};

class Engine : public Server {
 public:
  // A number that no other living session has, held for as long as the pointer is.
  virtual std::shared_ptr<const LONG> ClaimSpid() = 0;
  // Functions in the connection's statements are computed by Invoke, with `environment`.
  virtual std::unique_ptr<Connection> Open(TextView database, Environment& environment) = 0;
  // The same for a name whose case may differ from the database's own, which `name` is told; one that is
  // not there is refused. This one looks among the databases first.
  virtual std::unique_ptr<Connection> OpenNamed(TextView database, Environment& environment, CString& name);
};

// What an engine answers to Connect.
std::shared_ptr<Session> OpenSession(std::shared_ptr<Engine> engine, TextView database);

}  // namespace tsql
