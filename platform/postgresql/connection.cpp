#include "platform/postgresql/connection.h"

#include <chrono>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "platform/base/encoding.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/postgresql/catalogue.h"
#include "platform/postgresql/sql_writer.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

using plan::Storage;
using namespace catalogue;

// The advisory lock of the one writer, in the database's own numbers.
constexpr char kWriterLock[] = "5, 0";
// Where a change of the schema's version is told, as its transaction commits, to every session that
// listens. The server tells it before it answers a statement that ran after the commit, so a query whose
// answer comes without it read the schema of the version that the session read last.
constexpr char kSchemaChannel[] = "\"tsql:schema\"";
constexpr char kBeginReading[] = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
// How long a commit whose answer was lost is asked about while the server's session that ran it still ends
// it, or while the server cannot be reached, as while it restarts.
constexpr auto kCommitPatience = std::chrono::seconds(10);
constexpr char kStatementSavepoint[] = "SAVEPOINT statement";
constexpr char kSetWaitLimit[] = "SELECT set_config('lock_timeout', $1, false)";
// What a sort of the session may hold in memory before it spills to disk: a list of the chart of a large
// company, 100,000 accounts, takes 11 MB, twice what the server gives by default.
constexpr char kSortMemory[] = "32MB";
// What a page read out of order costs beside one read in order. A company's database lies in the server's
// memory, where the two cost about the same; the server's default of four times as much has it sort a year's
// whole chart, 100,000 accounts, for the list rather than read it in the order of its key.
constexpr char kRandomPageCost[] = "1.1";
// How many rows a transaction changes in a table before its commit asks whether the server's statistics of
// the table still hold: fewer are no import, and the server's own rule, a tenth of the table, decides the
// rest.
constexpr std::int64_t kReanalysedAfter = 1'000;

// What brings the statistics of a table that a transaction has changed in `rows` rows up to date, where those
// rows are a tenth of it or more, or it has none yet, as a table that was empty. It never fails, nor waits
// for another session that reads the table's statistics: the next statistics of the server's own make up for
// one that it skips. Nothing for a name that the block's quotes cannot hold.
std::optional<std::string> Reanalysis(const CString& table, std::int64_t rows) {
  constexpr std::string_view kQuote = "$tsql$";
  const std::string name = "public." + Quoted(table);
  if (name.find(kQuote) != std::string::npos) return std::nullopt;
  std::string literal;
  for (const char c : name) literal.append(c == '\'' ? 2 : 1, c);
  return fmt::format(
      "DO {0}BEGIN IF (SELECT reltuples < 0 OR reltuples <= {1} FROM pg_class WHERE oid = "
      "to_regclass('{2}')) "
      "THEN ANALYZE (SKIP_LOCKED) {3}; END IF; EXCEPTION WHEN OTHERS THEN NULL; END{0}",
      kQuote, rows * 10, literal, name);
}

[[noreturn]] void RaiseFailedTransaction() {
  tsql::Fail(E_FAIL,
             L"Transakcja została wycofana, ponieważ nie powiodło się polecenie wysłane razem ze zmianami "
             L"schematu.");
}

}  // namespace

Connection::Connection(const Location& location, const std::string& database, tsql::Environment& environment)
    : environment_(environment), link_(location, database) {
  std::optional<int> format;
  try {
    // What the session needs goes with the question whether the database is one of ours, and so does what
    // its first request asks: the schema's version, once the session listens for its changes, the owners of
    // global temporary objects, and the objects, which it binds its names against. The wait limit is the one
    // that a session has unless told otherwise; all of them stay only where all succeed.
    std::vector<Link::Statement> statements{{"SELECT format FROM public.\"tsql:schema\"", {}}};
    for (std::string& statement : SessionStatements()) statements.push_back({std::move(statement), {}});
    statements.push_back({kSetWaitLimit, {std::to_string(WaitLimitOnServer().count())}});
    statements.push_back({kReadVersion, {}});
    statements.push_back({kReadOwners, {}});
    statements.push_back({kReadObjects, {}});
    const std::vector<Result> results = link_.SendAll(statements);
    if (PQntuples(results[0].get()) == 1) format = std::stoi(PQgetvalue(results[0].get(), 0, 0));
    if (format == kFormat) {
      version_ = std::stoll(PQgetvalue(results.end()[-3].get(), 0, 0));
      KnowVersion();
      owners_ = OwnersIn(results.end()[-2].get());
      KnowObjects(ObjectsIn(results.back().get()));
      applied_limit_ = WaitLimitOnServer();
    }
  } catch (const ServerError&) {
  }
  if (format != kFormat) {
    tsql::Fail(E_FAIL,
               format > kFormat
                   ? L"Baza danych %ls na serwerze %ls pochodzi z nowszej wersji programu."
                   : L"Baza danych %ls na serwerze %ls nie jest bazą tego programu albo jest uszkodzona.",
               base::FromUtf8(database), location.Name());
  }
  link_.OnConnectAgain([this] { LoseServerSession(); });
}

// The server's session that the link had is gone, with its private tables and settings, and with what it held
// open, which is not begun anew: the statement that was to go in it fails, and so does the client's
// transaction, until it ends.
void Connection::LoseServerSession() {
  lost_.insert(provided_.begin(), provided_.end());
  // What waited went with the session.
  changes_waiting_ = false;
  Forget();
  SetUpSession();
  const bool held = server_transaction_ || reading_;
  reading_ = false;
  if (transaction_ == Transaction::kOpen) {
    transaction_ = Transaction::kLost;
    server_transaction_ = false;
    holds_writer_lock_ = false;
    version_locked_ = false;
  }
  if (held) RaiseLost();
}

void Connection::RaiseLost() const {
  if (transaction_ == Transaction::kFailed) RaiseFailedTransaction();
  tsql::Fail(E_FAIL,
             L"Utracono połączenie z serwerem baz danych %ls w trakcie transakcji; nic z niej nie zostało "
             L"zapisane.",
             link_.location().Name());
}

void Connection::SetUpSession() {
  std::vector<Link::Statement> statements;
  for (std::string& statement : SessionStatements()) statements.push_back({std::move(statement), {}});
  link_.SendAll(statements);
}

std::vector<std::string> Connection::SessionStatements() {
  return {"CREATE TEMP TABLE \"tsql:objects\"" + std::string(kObjectColumns),
          std::string("LISTEN ") + kSchemaChannel, std::string("SET work_mem = '") + kSortMemory + "'",
          std::string("SET random_page_cost = ") + kRandomPageCost};
}

bool Connection::VersionKnown() {
  if (link_.Notified()) version_known_ = false;
  return version_known_;
}

void Connection::KnowVersion() {
  // What the server told before it was asked the version is older than the answer.
  link_.Notified();
  version_known_ = true;
}

Link& Connection::Shared() {
  if (!shared_) shared_.emplace(link_.location(), link_.database());
  return *shared_;
}

Link& Connection::SharedAlone() {
  const bool idle = transaction_ == Transaction::kNone && !server_transaction_ && !reading_;
  return idle && !link_.HasDeferred() ? link_ : Shared();
}

void Connection::SetWaitLimit(std::chrono::milliseconds limit, HRESULT code) {
  limit_ = limit;
  limit_code_ = code;
}

// The server waits without end for a lock_timeout of 0, which is "at once" here: the writer lock is then
// only tried, and any other lock, such as that of a table whose definition a writer changes, is waited for
// for the server's shortest time. A negative limit waits without end.
std::chrono::milliseconds Connection::WaitLimitOnServer() const {
  using std::chrono::milliseconds;
  return limit_.count() < 0 ? milliseconds(0) : std::max(limit_, milliseconds(1));
}

void Connection::ApplyWaitLimit() {
  const std::chrono::milliseconds wanted = WaitLimitOnServer();
  if (applied_limit_ == wanted) return;
  // Not with the statement that it limits: a failure of that one outside a transaction would take it back.
  link_.Execute(kSetWaitLimit, {std::to_string(wanted.count())});
  applied_limit_ = wanted;
}

// The server lets the transactions that tell the listening sessions of something commit one at a time, in
// all of its databases together, so such a commit may wait for another's turn. That wait is for no session
// of this database, and a limit meant for those must not fail the commit for it.
void Connection::LiftLimitForNotifying() {
  if (std::exchange(notifies_, false) && applied_limit_ != std::chrono::milliseconds(0))
    link_.Defer("SET LOCAL lock_timeout = 0");
}

void Connection::RaiseWaited(const ServerError& error) const {
  if (error.state() != "55P03") throw;
  tsql::Fail(limit_code_, L"Upłynął czas oczekiwania: bazę danych zajmuje inna sesja.");
}

void Connection::TakeWriterLock() {
  if (holds_writer_lock_) return;
  ApplyWaitLimit();
  // Nobody changes the schema while the lock is held; its version is read once the lock is taken, in the
  // same round trip.
  const bool waits = limit_.count() != 0;
  std::vector<Result> results;
  try {
    // The transaction's id goes with it, by which a commit whose answer is lost is asked about.
    results = link_.SendAll(
        {std::string(waits ? "SELECT pg_advisory_xact_lock(" : "SELECT pg_try_advisory_xact_lock(") +
             kWriterLock + "), pg_current_xact_id()",
         kReadVersion});
  } catch (const ServerError& error) {
    RaiseWaited(error);
  }
  if (!waits && std::string_view(PQgetvalue(results[0].get(), 0, 0)) != "t")
    tsql::Fail(limit_code_, L"Upłynął czas oczekiwania: bazę danych zajmuje inna sesja.");
  holds_writer_lock_ = true;
  transaction_id_ = PQgetvalue(results[0].get(), 0, 1);
  ++writer_holds_;
  version_ = std::stoll(PQgetvalue(results[1].get(), 0, 0));
  version_locked_ = true;
}

void Connection::RequireVersion(std::int64_t version) {
  if (CurrentVersion() != version) throw tsql::StalePlan();
}

void Connection::Forget() {
  applied_limit_.reset();
  changed_rows_.clear();
  identities_.clear();
  provided_.clear();
  version_known_ = false;
  objects_.reset();
}

void Connection::RequireUndoomed() const {
  if (doomed_) throw *doomed_;
}

std::int64_t Connection::NextIdentity(const plan::Table& table) {
  if (std::exchange(identities_hold_, writer_holds_) != writer_holds_) identities_.clear();
  auto known = identities_.find(table.name);
  if (known == identities_.end()) {
    const auto rows = link_.Execute("SELECT last FROM public.\"tsql:identities\" WHERE name = $1",
                                    {base::ToUtf8(table.name)});
    if (rows.empty() || !rows[0][0])
      tsql::Fail(E_FAIL, L"Tabela '%ls' nie ma licznika IDENTITY.", table.name);
    known = identities_.emplace(table.name, std::stoll(*rows[0][0])).first;
  }
  return ++known->second;
}

void Connection::BeginOnEngine() {
  // On a connection that the server has dropped since, the transaction begins in a new session.
  link_.Prepare();
  link_.Defer("BEGIN");
  server_transaction_ = true;
  transaction_id_.reset();
  notifies_ = false;
}

void Connection::EndSnapshot() {
  if (!link_.Undefer(kBeginReading)) link_.Execute("COMMIT");
}

// A read that the server dropped the connection under is sent once more, unless it went in a snapshot that
// earlier reads had begun.
void Connection::Read(const std::function<void()>& body) {
  for (bool again = !reading_;; again = false) {
    try {
      // A connection that the server has dropped since is made anew before the limit and the snapshot go
      // with the read, since a new one forgets them.
      if (!reading_) link_.Prepare();
      ApplyWaitLimit();
      if (snapshot_holds_ > 0 && !reading_) {
        link_.Defer(kBeginReading);
        reading_ = true;
      }
      body();
      return;
    } catch (...) {
      const bool dropped = link_.Dropped();
      // A failure ends the server's transaction.
      if (std::exchange(reading_, false)) {
        (void)com::Guarded([&] { link_.Execute("ROLLBACK"); });
        Forget();
      }
      if (!again || !dropped) throw;
    }
  }
}

void Connection::Atomically(bool writes, const std::function<void()>& body) {
  JoinTransaction();
  RequireUndoomed();
  if (!server_transaction_) {
    link_.Prepare();
    link_.Defer("BEGIN");
    server_transaction_ = true;
    notifies_ = false;
    const base::ScopeExit end([&] {
      server_transaction_ = false;
      holds_writer_lock_ = false;
      version_locked_ = false;
    });
    base::ScopeExit undo([&] {
      (void)com::Guarded([&] { link_.Execute("ROLLBACK"); });
      Forget();
    });
    if (writes) TakeWriterLock();
    body();
    const std::optional<std::string> id = std::exchange(transaction_id_, std::nullopt);
    LiftLimitForNotifying();
    try {
      SendCommit();
    } catch (...) {
      // A commit whose answer the connection lost counts as done where the server tells that it committed.
      if (PQstatus(link_.get()) == CONNECTION_OK || !id) throw;
      server_transaction_ = false;
      if (!CommittedAfterAll(*id)) throw;
    }
    undo.Dismiss();
    return;
  }
  base::ScopeExit fail([&] {
    if (changes_waiting_) FailTransaction();
  });
  if (writes) TakeWriterLock();
  // Both go with the statements, in their round trips.
  link_.Defer(kStatementSavepoint);
  base::ScopeExit undo([&] {
    // Unless the server's session, and the transaction with it, is gone, or a statement that went before
    // failed in this one's round trip, which leaves nothing to take back to, or changes that failed with the
    // statement went before its savepoint.
    if (server_transaction_ && !doomed_ && !changes_waiting_)
      (void)com::Guarded([&] { link_.Execute("ROLLBACK TO SAVEPOINT statement"); });
    Forget();
  });
  body();
  undo.Dismiss();
  fail.Dismiss();
  // They went with the statement, unless they are its own, or it sent nothing.
  changes_waiting_ = changes_waiting_ && link_.HasDeferred();
  if (!link_.Undefer(kStatementSavepoint)) link_.Defer("RELEASE SAVEPOINT statement");
}

void Connection::FailTransaction() {
  changes_waiting_ = false;
  link_.DropDeferred();
  if (server_transaction_) (void)com::Guarded([&] { link_.Execute("ROLLBACK"); });
  Forget();
  transaction_ = Transaction::kFailed;
  server_transaction_ = false;
  holds_writer_lock_ = false;
  version_locked_ = false;
}

// Asked anew, since a change that another session committed is told only with the answer of a statement
// that the server runs after it.
std::int64_t Connection::CurrentVersion() {
  if (Locked()) return version_;
  version_ = std::stoll(*link_.Execute(kReadVersion)[0][0]);
  KnowVersion();
  return version_;
}

// A batch may bind all of its statements before it sends one, or send none, so it binds against the
// version that the server has now: the one held by the writer lock, or else asked. The session's first has
// the one read as the session began, and nothing bound before it.
std::int64_t Connection::SchemaVersion() {
  if (std::exchange(version_fresh_, false) && VersionKnown()) return version_;
  return CurrentVersion();
}

// Each statement that a batch sends checks that the version holds as it runs: under the writer lock, by the
// absence of a change told with its answer, or asked with it. The session's first request asks nothing
// anyway, as SchemaVersion answers it the version read as the session began.
std::optional<std::int64_t> Connection::KnownSchemaVersion() {
  if (!version_fresh_ && (Locked() || VersionKnown())) return version_;
  return std::nullopt;
}

void Connection::ChangeVersion() {
  const bool objects_known = ObjectsKnown();
  // Until the change commits, only this session sees the new version.
  version_known_ = false;
  link_.Defer(std::string("NOTIFY ") + kSchemaChannel);
  notifies_ = true;
  version_ = std::stoll(
      *link_.Execute("UPDATE public.\"tsql:schema\" SET version = version + 1 RETURNING version")[0][0]);
  if (objects_known) objects_version_ = version_;
}

void Connection::Ended() {
  locked_at_savepoint_.clear();
  holds_writer_lock_ = false;
  version_locked_ = false;
  server_transaction_ = false;
  changes_waiting_ = false;
  // A commit still has to fail with it.
  ended_doomed_ = std::exchange(doomed_, std::nullopt);
}

void Connection::CommitOnEngine() {
  const std::optional<std::string> id = std::exchange(transaction_id_, std::nullopt);
  try {
    // What waits goes first, and with it what waits for its answer, which the server skips where one of them
    // fails. The server ends a transaction that a failure has broken with a rollback, and says so.
    if (ended_doomed_) throw *std::exchange(ended_doomed_, std::nullopt);
    // An insert that got another identity than counted is told only with the commit's answer: the server
    // must have failed the commit by then, which it skips after a check that its counter is as counted.
    if (link_.HasDeferred() && identities_hold_ == writer_holds_) {
      for (const auto& [table, last] : identities_) {
        link_.DeferKept(
            "SELECT 1 / (last = $2::bigint)::int FROM public.\"tsql:identities\" WHERE name = $1",
            {base::ToUtf8(table), std::to_string(last)}, [](const PGresult*, int, int) {},
            [](const tsql::Error&) {});
      }
    }
    LiftLimitForNotifying();
    const Result ended = SendCommit();
    if (std::string_view(PQcmdStatus(ended.get())) != "COMMIT") RaiseFailedTransaction();
  } catch (...) {
    doomed_.reset();
    link_.DropDeferred();
    const bool lost = PQstatus(link_.get()) != CONNECTION_OK;
    if (lost && id && CommittedAfterAll(*id)) {
      Forget();
      return;
    }
    (void)com::Guarded([&] { link_.Execute("ROLLBACK"); });
    Forget();
    throw;
  }
}

Result Connection::SendCommit() {
  std::vector<Link::Statement> statements{{"COMMIT", {}}};
  for (const auto& [table, rows] : std::exchange(changed_rows_, {})) {
    if (rows < kReanalysedAfter) continue;
    if (std::optional<std::string> reanalysis = Reanalysis(table, rows))
      statements.push_back({std::move(*reanalysis), {}});
  }
  return std::move(link_.SendAll(statements)[0]);
}

bool Connection::CommittedAfterAll(const std::string& id) {
  const auto until = std::chrono::steady_clock::now() + kCommitPatience;
  for (;;) {
    Link::Text status;
    const HRESULT asked =
        com::Guarded([&] { status = link_.Execute("SELECT pg_xact_status($1::xid8)", {id}).at(0).at(0); });
    if (SUCCEEDED(asked) && status != "in progress") return status == "committed";
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void Connection::RollbackOnEngine() {
  // What waits for its answer was for the transaction.
  link_.DropDeferred();
  Forget();
  link_.Execute("ROLLBACK");
}

void Connection::SaveOnEngine(int savepoint) {
  RequireUndoomed();
  link_.Execute("SAVEPOINT s" + std::to_string(savepoint));
  locked_at_savepoint_.resize(savepoint + 1);
  locked_at_savepoint_[savepoint] = holds_writer_lock_;
}

void Connection::RollbackToOnEngine(int savepoint) {
  // All that waits came after the savepoint, whose making sent what was before it: the rollback takes it
  // back unsent, and the failure of one of it with it.
  link_.DropDeferred();
  Forget();
  link_.Execute("ROLLBACK TO SAVEPOINT s" + std::to_string(savepoint));
  doomed_.reset();
  // The transaction takes it again with its next statement that needs it, as one that never held it: it
  // has read and written nothing of the database that still holds.
  if (std::cmp_less(savepoint, locked_at_savepoint_.size()) && !locked_at_savepoint_[savepoint]) {
    holds_writer_lock_ = false;
    version_locked_ = false;
  }
}

}  // namespace postgresql
