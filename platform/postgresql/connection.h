#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/postgresql/link.h"
#include "platform/tsql/deferring_connection.h"

namespace postgresql {

// The layout of a database's own tables, which this code alone decides.
inline constexpr int kFormat = 1;

// Makes what a new database holds before its first object, on a link to it.
void SetUpDatabase(Link& link);

// One session's link to one database of the server. Shared tables are written outside any transaction: on
// the first link while it has nothing open, else through a second link, which never has a transaction open,
// so that their rows are seen at once and survive a rollback; the first link reads them as they are
// committed. A transaction that touches a table of the database takes the database's one writer lock, an
// advisory lock, and so does a change outside a transaction.
class Connection final : public tsql::DeferringConnection {
 public:
  Connection(const Location& location, const std::string& database, tsql::Environment& environment);

  void SetWaitLimit(std::chrono::milliseconds limit, HRESULT code) override;
  std::int64_t SchemaVersion() override;
  std::optional<std::int64_t> KnownSchemaVersion() override;
  void BatchSchemaChanges(bool batch) override { batches_schema_ = batch; }
  std::optional<tsql::StoredObject> FindObject(TextView name) override;
  std::vector<tsql::StoredObject> Objects() override;
  void StoreObject(const tsql::StoredObject& object) override;
  void RemoveObject(TextView name) override;
  std::vector<std::pair<CString, LONG>> Owners() override;
  void SetOwner(TextView name, LONG spid) override;
  void ChangeSchema(bool is_private, const std::function<void()>& change) override;
  void CreateTable(const tsql::plan::Table& table) override;
  void ExtendTable(const tsql::plan::Table& before, const tsql::plan::Table& after) override;
  void DropTable(const tsql::plan::Table& table) override;
  void CreateIndex(const tsql::plan::Table& table, const tsql::plan::Index& index) override;
  void DropIndex(const tsql::plan::Table& table, TextView name) override;
  void TruncateTable(const tsql::plan::Table& table) override;
  std::unique_ptr<tsql::PreparedStatement> Prepare(const tsql::plan::Statement& statement) override;
  bool CallsBack() const override { return false; }
  void DeferAnswers(bool on) override { defers_answers_ = on; }
  void SendDeferred() override { link_.SendDeferred(); }

 private:
  class Statement;

  Link& Shared();
  // Where a statement of shared tables alone runs: on the first link where it has nothing of the server's
  // open that the statement would join, which spares the session a connection of its own for them.
  Link& SharedAlone();
  Link& LinkOf(const tsql::plan::Table& table) {
    return table.storage == tsql::plan::Storage::kShared ? Shared() : link_;
  }
  // The steps of the client's transaction on the server. It is lost when the server's session ends while it
  // is open (LoseServerSession).
  void BeginOnEngine() override;
  [[noreturn]] void RaiseLost() const override;
  // A session that the server has dropped since took the transaction with it.
  void Reconnect() override { link_.Prepare(); }
  // A commit whose answer the connection lost counts as done where the server tells that it committed the
  // transaction; otherwise, or where the server cannot be asked, it fails with the loss.
  void CommitOnEngine() override;
  // Whether the server has committed the transaction of that id, as it tells on the link, connected anew.
  // A transaction that the server's session that held it is still ending is asked about again, for a while.
  bool CommittedAfterAll(const std::string& id);
  // Commits the server's transaction, and in the same round trip brings the server's statistics of each table
  // that it changed in large part up to date, as after an import, so that the next reads of the table are
  // planned for the rows that it holds now rather than those that it held before. Answers the commit's
  // result.
  Result SendCommit();
  // Counts rows that a statement of the server's transaction has changed in the table.
  void CountChanged(const tsql::plan::Table& table, std::int64_t rows) { changed_rows_[table.name] += rows; }
  void RollbackOnEngine() override;
  void Ended() override;
  void SaveOnEngine(int savepoint) override;
  void RollbackToOnEngine(int savepoint) override;
  void EndSnapshot() override;
  // After the link connected again: what the server's session that is gone held open is lost.
  void LoseServerSession();
  // Whether changes of the schema wait to go with the next statement, rather than in a round trip of their
  // own: in the client's transaction, while they are batched.
  bool ChangesWait() const { return batches_schema_ && transaction_ == Transaction::kOpen; }
  // After a failure while changes waited, which may have been one of theirs: nothing of the transaction
  // stays, since its server transaction no longer holds what the client was told.
  void FailTransaction();
  // Sends what a session of the server needs of its own, for a session begun anew.
  void SetUpSession();
  // What a session of the server needs of its own: the table of its private objects, and to hear of changes
  // of the schema.
  static std::vector<std::string> SessionStatements();
  // Whether the version last read still holds; KnowVersion says that it was read just now.
  bool VersionKnown();
  void KnowVersion();
  // The version as the server has it now, asked unless the writer lock holds it.
  std::int64_t CurrentVersion();
  // Counts a replacement or a removal of a stored object, in the open transaction.
  void ChangeVersion();
  // Whether the objects read all at once are those of the version that still holds.
  bool ObjectsKnown();
  // Whether they are all there are: read while the writer lock is held, since only a writer stores one,
  // but another may have stored one before the lock was taken, without a new version.
  bool ObjectsComplete() { return ObjectsKnown() && Locked() && objects_hold_ == writer_holds_; }
  // Reads all of the database's objects in one statement, unless they are known.
  void ReadObjects();
  // Keeps them as read, of the version read last.
  void KnowObjects(std::vector<tsql::StoredObject> read);
  // After a rollback on the server, which also takes back what SET changed and the objects stored.
  void Forget();
  void TakeWriterLock();
  // Whether the writer lock holds the schema at the version last read.
  bool Locked() const { return holds_writer_lock_ && version_locked_; }
  // Raises tsql::StalePlan unless the schema is still of `version`.
  void RequireVersion(std::int64_t version);
  void ApplyWaitLimit();
  // What the server's lock_timeout is for the limit.
  std::chrono::milliseconds WaitLimitOnServer() const;
  // Reads outside a transaction: in the held snapshot, if there is one.
  void Read(const std::function<void()>& body);
  // Runs `body` all or nothing on the first link, under the writer lock when `writes`: in the open
  // transaction under a savepoint, or else in a transaction of its own, whose commit counts as CommitOnEngine
  // counts the client's.
  void Atomically(bool writes, const std::function<void()>& body);
  // Makes a table of Storage::kVariable unless it is there.
  void Provide(const tsql::plan::Table& table);
  // The value that the table's identity gives the next row that this session inserts, as the writer lock
  // holds it; asked once for each table in a hold of the lock.
  std::int64_t NextIdentity(const tsql::plan::Table& table);
  // After a change that may have moved the identities otherwise.
  void ForgetIdentities() { identities_.clear(); }
  // Raises the failure of a statement whose answer came late, which doomed the transaction.
  void RequireUndoomed() const;
  // Before the commit of a transaction that tells of a change of the schema.
  void LiftLimitForNotifying();
  // Raises the wait limit's own failure for the server's time-out.
  [[noreturn]] void RaiseWaited(const ServerError& error) const;

  tsql::Environment& environment_;
  std::chrono::milliseconds limit_ = std::chrono::seconds(30);
  HRESULT limit_code_ = DB_E_ABORTLIMITREACHED;
  std::optional<std::chrono::milliseconds> applied_limit_;
  Link link_;
  std::optional<Link> shared_;
  // The table variables that are there, by name.
  std::set<CString> provided_;
  // Those that a lost server session took with it, with the rows that a running procedure or function had put
  // in them: a statement that uses one fails, until a run begins it again.
  std::set<CString> lost_;
  // Whether the first link has a transaction open on the server, the client's or one of Atomically.
  bool server_transaction_ = false;
  bool holds_writer_lock_ = false;
  // The server's id of the client's transaction, known once it has taken the writer lock, as a transaction
  // that writes does.
  std::optional<std::string> transaction_id_;
  // Whether that transaction tells the sessions that listen of a change of the schema as it commits.
  bool notifies_ = false;
  // The schema's version as last read, and whether it holds for as long as the writer lock is held.
  std::int64_t version_ = -1;
  // Whether it was read as the session began, for its first request to bind against.
  bool version_fresh_ = true;
  // The owners of global temporary objects read as the session began, for its first request to tidy.
  std::optional<std::vector<std::pair<CString, LONG>>> owners_;
  // Whether it still holds, as no change has been told since.
  bool version_known_ = false;
  bool version_locked_ = false;
  // The database's objects as last read all at once, by their folded names, with what the session has stored
  // and removed since, and the version of the schema that they are of.
  std::optional<std::map<CString, tsql::StoredObject>> objects_;
  std::int64_t objects_version_ = -1;
  // Whether a change of the schema is under way, and whether it has made a table or stored an object whose
  // statements wait to go with its next one.
  bool changing_schema_ = false;
  bool change_deferred_ = false;
  // Whether changes of the schema are batched, and whether some that were made wait on the link now.
  bool batches_schema_ = false;
  bool changes_waiting_ = false;
  // How many times the writer lock was taken, and in which of them the objects were read.
  std::int64_t writer_holds_ = 0;
  std::int64_t objects_hold_ = -1;
  // Whether a single-row insert may go with the next statement, and the failure of one that did, which
  // dooms the transaction until it is rolled back, also to a savepoint; that of a transaction just ended,
  // for its commit.
  bool defers_answers_ = false;
  std::optional<tsql::Error> doomed_;
  std::optional<tsql::Error> ended_doomed_;
  // The rows that the statements of the server's transaction have changed, by the table's name.
  std::map<CString, std::int64_t> changed_rows_;
  // The last identity given to each table in the hold of the writer lock that it counts from.
  std::map<CString, std::int64_t> identities_;
  std::int64_t identities_hold_ = -1;
  // Whether the writer lock was held when each savepoint of the client's transaction was made, by its number:
  // the server lets go of a lock at a rollback to a savepoint made before it was taken.
  std::vector<bool> locked_at_savepoint_;
};

}  // namespace postgresql
