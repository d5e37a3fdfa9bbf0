#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/tsql/errors.h"
#include "platform/tsql/result.h"

namespace tsql {

enum class Direction { kInput, kOutput, kInputOutput, kReturnValue };

// The value of a `?` marker or of a procedure's parameter. Outputs are written back into `value`.
struct Parameter {
  CString name;
  Type type;
  Direction direction = Direction::kInput;
  // Empty lets a procedure's parameter take its default.
  Variant value;
};

class Session;

// A statement that Session::PrepareChange has made ready for RunChange.
class Change {
 public:
  virtual ~Change() = default;
  // Whether that session prepared it: no other may run it.
  virtual bool IsOf(const Session& session) const = 0;
};

// What RunChange did: @@ROWCOUNT, and after an insert @@IDENTITY (VT_I8, or Null when none).
struct Changed {
  LONG rows = 0;
  Variant identity;
};

// What has become of work done inside a transaction.
enum class Fate { kPending, kCommitted, kRolledBack };

// One client's conversation with the server: its current database, transaction, options, temporary
// tables and @@spid. Every failure is raised as tsql::Error. Destruction rolls an open transaction back.
class Session {
 public:
  virtual ~Session() = default;

  // Runs a batch to its end or to its first error. `parameters` go with the `?` markers in order.
  virtual std::vector<Result> Execute(TextView batch, std::span<Parameter> parameters = {}) = 0;
  // After a failure: what the statements before the failing one sent back.
  virtual std::vector<Result> TakeEarlierResults() = 0;
  // Takes back the list that Execute gave, once the caller has taken the results out of it, so that the
  // next request fills it rather than a new one.
  virtual void Recycle(std::vector<Result> spent) = 0;

  // One INSERT, UPDATE or DELETE whose values are all `?` markers of these types, such as a client writes
  // row after row: parsed once, and bound and prepared when first run. Refuses any other batch.
  virtual std::shared_ptr<Change> PrepareChange(TextView statement, std::span<const Type> markers) = 0;
  // Runs a change of this session's with a value for each marker, as Execute runs its text, with the same
  // effects and failures, but without looking the text up or a round of parameters. The values are
  // only read, and may be Empty for null.
  virtual Changed RunChange(Change& change, std::span<const Variant* const> values) = 0;

  // Parameters go by position, or by name where `by_name` is set; one of kReturnValue takes the result.
  virtual std::vector<Result> CallProcedure(TextView name, std::span<Parameter> parameters, bool by_name) = 0;
  // "@RETURN_VALUE" and then the procedure's parameters.
  virtual std::vector<Parameter> DescribeProcedure(TextView name) = 0;

  // The same as BEGIN, COMMIT and ROLLBACK TRANSACTION, and @@trancount.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual int TransactionCount() const = 0;
  // Follows the work just done in the open transaction, which a rollback to an earlier savepoint undoes too.
  virtual std::shared_ptr<const Fate> WatchFate() = 0;
  // Calls `settled` once with the fate of the work just done in the open transaction, as WatchFate follows
  // it, after the database has committed or undone that work: for whoever keeps what the work would lose if
  // undone. It is called between requests, in the order of these calls, and may use the session; outside a
  // transaction at once, with kCommitted. It must not raise. Those still waiting when the session ends are
  // never called.
  virtual void WhenSettled(std::function<void(Fate)> settled) = 0;
  // Until the answer is let go, reads outside a transaction see one snapshot of the database, as if in one
  // read transaction that keeps no other session waiting; WatchFate then follows the snapshot. A write, a
  // change of the schema or a transaction of this session ends the snapshot early, and the reads after it
  // start another. For a long walk over many rows.
  virtual std::shared_ptr<void> HoldSnapshot() = 0;
  // Ends a held snapshot early, as a write would, so that the next read starts another that sees what other
  // sessions have committed since: for a question whose answer decides a write and may have been changed by
  // another session meanwhile, such as whether a value is taken. Does nothing in a transaction or without a
  // snapshot.
  virtual void RenewSnapshot() = 0;
  // Until the answer is let go, the changes of the schema made in a transaction may wait to go to the
  // database together with the next statement that needs an answer from it, or with the commit, rather than
  // each on its own: for a script that makes a schema. A failure of any statement while changes wait leaves
  // the transaction only to be rolled back; its commit fails.
  virtual std::shared_ptr<void> BatchSchemaChanges() = 0;
  // Goes up whenever this session changes the rows of the table (named as in the catalogue, ignoring case),
  // also where a foreign key's action carries a change of another table's rows there, and whenever it
  // changes any definition. Inside a transaction no other session writes a table of the
  // database's own file, so an answer read there holds while its fate is pending and this count stays.
  virtual std::uint64_t ChangesTo(TextView table) const = 0;
  // Goes up whenever a definition that the session knows may have changed: made, altered or dropped by it,
  // or by another session, as the session learns at its next statement or by LearnSchemaChanges. What was
  // read of the columns of a table holds while it stays.
  virtual std::uint64_t SchemaGeneration() const = 0;
  // Learns now, as a statement sent now would, what other sessions have changed in the schema, so that
  // SchemaGeneration has gone up for it: for what was read of the columns of a table and is to be used again
  // without a statement, such as the empty rows that a new object starts from. It asks the database once at
  // most, and nothing inside a transaction that has asked already and keeps other sessions from changing the
  // schema until it ends.
  virtual void LearnSchemaChanges() = 0;

  // While held (the holds nest), the session does one of the program's own operations, such as a link of
  // registries or a save, whose statements are the program's. Within it, and only inside a transaction that
  // began after the first hold, the single-row inserts that go under DeferAnswer may reach the server later,
  // together with
  // the next statement whose answer is needed or with the commit, so that they cost no round trips of
  // their own. A failure of one then fails that later statement or the commit, with its own error, and
  // dooms the transaction: all that follows fails too, until a rollback, also to a savepoint.
  virtual std::shared_ptr<void> HoldOwnOperation() = 0;
  // The same for an operation that runs in its caller's transaction, such as a year's copy: there too its
  // inserts may wait, since it answers them (AnswerWaiting) before it returns, and tries to where it fails,
  // so that none of them meets the caller's next statement. Nested in another hold, it is that one's.
  virtual std::shared_ptr<void> HoldOwnOperationInCallersTransaction() = 0;
  // Sends now what waits for its answer, raising its failure here; nothing where nothing waits.
  virtual void AnswerWaiting() = 0;
  // While held, in the program's own operation, what the session is asked comes back before the server has
  // answered it: for a statement whose @@ROWCOUNT, @@ERROR and failure the caller does not read. An identity
  // that it gives is known all the same.
  virtual std::shared_ptr<void> DeferAnswer() = 0;
  // While held, a user's script or SQL runs, within the program's own operation or not, and nothing is
  // deferred. What was deferred before is answered first: its failure is raised here.
  virtual std::shared_ptr<void> HoldUsersWork() = 0;

  // How long a statement waits for another session when SET LOCK_TIMEOUT gives no shorter bound. It
  // then fails with DB_E_ABORTLIMITREACHED; the lock time-out is DB_E_TIMEOUT.
  virtual void SetCommandTimeout(std::chrono::milliseconds timeout) = 0;

  virtual LONG Spid() const = 0;
  virtual CString Database() const = 0;
};

// A set of named databases. Names ignore case and trailing blanks, and are never paths. Sessions keep their
// server alive.
class Server {
 public:
  virtual ~Server() = default;

  // The location that opened the server, such that opening it again reaches the same databases. It holds
  // no password.
  virtual CString Name() const = 0;
  virtual std::vector<CString> Databases() = 0;
  virtual bool HasDatabase(TextView name) = 0;
  // Makes an empty database, unless there is one of that name.
  virtual void CreateDatabase(TextView name) = 0;
  // Removes a database that no session uses, if there is one of that name.
  virtual void DropDatabase(TextView name) = 0;
  // Gives a database that no session uses a name that no other database has, or refuses.
  virtual void RenameDatabase(TextView from, TextView to) = 0;
  // Where the database of that name lies, or would lie, for a message to the user: a file, say.
  virtual CString Location(TextView name) = 0;
  virtual std::shared_ptr<Session> Connect(TextView database) = 0;
  // A session in the database of that name, where the server tells that it is whole without the installation
  // lock: one that it makes under another name and renames only once it is complete. Null where it has no
  // database of that name, or where only a check under the lock tells.
  virtual std::shared_ptr<Session> ConnectWhole(TextView /*database*/) { return nullptr; }

  // Whether a session of any process still holds that @@spid. False once its process has died.
  virtual bool IsAlive(LONG spid) = 0;

  // Keeps every other process from making, checking or filling a database of this server for as long as
  // the answer is held, but for checking one that ConnectWhole opens; the server lets go when the holder
  // dies. Fails with DB_E_TIMEOUT when the lock is not free within `patience`.
  virtual std::shared_ptr<const void> LockInstallation(std::chrono::milliseconds patience) = 0;
};

}  // namespace tsql
