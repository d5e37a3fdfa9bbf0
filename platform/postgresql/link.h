#pragma once

#include <libpq-fe.h>

#include <functional>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/postgresql/location.h"
#include "platform/tsql/errors.h"

namespace postgresql {

// A failure that the server reported, with its SQLSTATE.
class ServerError : public tsql::Error {
 public:
  ServerError(HRESULT code, CString description, std::string state)
      : tsql::Error(code, std::move(description)), state_(std::move(state)) {}

  const std::string& state() const { return state_; }

 private:
  std::string state_;
};

// libpq's settings of a connection to `location`: its own, and the limits that it leaves out of how long
// TCP waits for a silent server before it gives the connection up, about 40 s. The server's end of the
// connection keeps the same limits, so that a client gone quiet does not hold its transaction and locks
// there. No statement has a time limit of its own.
std::vector<std::pair<std::string, std::string>> ConnectionSettings(const Location& location);

struct ResultClearer {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

// One libpq connection to one database of the server. Its failures are raised as tsql::Error, and
// name the server. A link that has lost its server connects again before its next statement.
class Link {
 public:
  using Text = std::optional<std::string>;
  using Row = std::vector<Text>;

  // A link that only `repeats` what may run twice, outside transactions, sends a statement once more when
  // it finds that the server has dropped it, as after a restart.
  Link(const Location& location, std::string database, bool repeats = false);
  // Leaves the connection of a parent process alone, as Prepare does.
  ~Link();

  // A statement with $1, $2... for the parameters, texts all, null for NULL. Its result has succeeded.
  Result Send(const std::string& sql, std::span<const Text> parameters);
  // The same for a statement that runs again and again with other parameters: the server parses it once
  // per connection, and plans it once when a plan serves all parameters.
  Result SendKept(const std::string& sql, std::span<const Text> parameters);
  // Prepares the statement anew when it is sent next, as when its tables changed so that the kept one no
  // longer fits. The server's copy stays until the connection ends: a failed transaction takes nothing.
  void Unkeep(const std::string& sql) { kept_.erase(sql); }
  // The same, with the rows as texts.
  std::vector<Row> Execute(const std::string& sql, std::span<const Text> parameters = {});
  std::vector<Row> Execute(const std::string& sql, std::initializer_list<Text> parameters) {
    return Execute(sql, std::span(parameters.begin(), parameters.size()));
  }
  // Statements without parameters, all or nothing.
  void Run(const std::string& script);
  // Sends `sql` as SendKept does, in one round trip after `check`, a kept query of one value without
  // parameters whose value it answers: what the server held as the statement began. A failure of either is
  // raised.
  std::pair<std::string, Result> SendKeptAfter(const std::string& check, const std::string& sql,
                                               std::span<const Text> parameters);
  // Statements without parameters in one round trip, each in a snapshot of its own; a failure, raised, skips
  // those after it.
  std::vector<Result> SendAll(std::initializer_list<std::string> statements);
  // The same with parameters.
  struct Statement {
    std::string sql;
    std::vector<Text> parameters;
  };
  std::vector<Result> SendAll(std::span<const Statement> statements);
  // A command without parameters or result that goes with the next statement, in its round trip: where it
  // fails, so does that statement. A link that connects again forgets it.
  void Defer(std::string command);
  // The same for statements between semicolons, which go as a script: before the next statement, in a
  // round trip of their own, where that one has parameters or is kept.
  void DeferScript(std::string script);
  // The same for a statement that SendKept would send, whose result `answered` is given when it comes,
  // in pipeline mode with the next statement; a failure of its own is raised from there, after `failed`
  // has been told. So many wait at most that the next of them goes with those before it, in a round trip
  // of theirs. An insert of one `row` of VALUES goes as one statement with those of the same text that
  // wait next to it, each row with the parameters of its own: its result holds the rows of all, each
  // one's `row` of `rows` in their order, and where one row fails, all fail with it.
  using Answered = std::function<void(const PGresult* result, int row, int rows)>;
  using Failed = std::function<void(const tsql::Error&)>;
  void DeferKept(std::string sql, std::vector<Text> parameters, Answered answered, Failed failed,
                 bool row = false);
  // Sends now, in a round trip of their own, the statements that DeferKept keeps waiting, with the commands
  // before them; what fails is raised here, as from the next statement.
  void SendDeferred();
  // Forgets what waits to go, as the rollback of the transaction that it was for does.
  void DropDeferred();
  // Takes back the last command deferred if it is this one and still unsent. Answers whether it did.
  bool Undefer(std::string_view command);
  // Runs `set_up` whenever the link connects again, as a new session of the server: after the server dropped
  // it, or in a process made by fork. What it raises fails the statement that was to go, which is not sent.
  void OnConnectAgain(std::function<void()> set_up) { set_up_ = std::move(set_up); }
  // Connects unless the link is open and its own, as a process made by fork leaves its parent's alone: also
  // where the server dropped the connection and told so while the link sent nothing. Then runs what
  // OnConnectAgain asked for.
  void Prepare();
  // Whether the server dropped the connection under the last statement, as when its session was ended or it
  // restarted, rather than went silent.
  bool Dropped() const;
  // Whether the server has told of a notification, for a channel that the link listens to, since this was
  // last asked. Notifications come in with the results of statements, before those that the server ran
  // after it sent them.
  bool Notified();
  // Whether commands wait to go with the next statement, or for their answers.
  bool HasDeferred() const { return !deferred_.empty() || !ahead_.empty(); }
  // The name quoted as an identifier.
  std::string Quoted(std::string_view name) const;
  // The text as a literal of the server's SQL.
  std::string Literal(std::string_view text) const;

  const std::string& database() const { return database_; }
  const Location& location() const { return location_; }
  PGconn* get() const { return connection_.get(); }

 private:
  struct Closer {
    void operator()(PGconn* connection) const { PQfinish(connection); }
  };

  void Connect();
  // Whether the connection is open, once what the server sent while nothing was asked has been read: the
  // server tells a session that it ends, or leaves as it shuts down, and closes the connection.
  bool Alive();
  struct Step {
    const std::string* sql;
    std::span<const Text> parameters;
    // Whether the server keeps the statement, as SendKept has it.
    bool keep;
  };
  // The deferred commands and the steps in one round trip; answers the results of the steps.
  std::vector<Result> Pipeline(std::span<const Step> steps);
  // Sends the deferred statements ahead of the round trip that reads their answers, so that the server runs
  // them while the program makes the next: only kept ones that the server has prepared.
  void SendAhead();
  // What each result that the server sends answers: a step, or the preparing of the step's statement,
  // which may first make room for it among those that the server keeps.
  struct Answer {
    std::size_t step;
    bool prepares;
  };
  // Sends the steps from the `from`th on in pipeline mode, without the sync; `expected` gets what each
  // result will answer. Answers whether all went.
  bool SendSteps(std::span<const Step> steps, std::size_t from, std::vector<Answer>& expected);
  // Reads the results up to the sync, which leaves pipeline mode.
  std::vector<Result> ReadToSync();
  struct Deferred;
  // Tells those that waited for the answers from the `from`th on that they have failed with `error`: the
  // server skipped their statements, or the connection lost them.
  static void TellSkipped(std::span<const Deferred> deferred, std::span<const Answer> expected,
                          std::size_t from, const tsql::Error& error);
  // Sends it once more after the connection was dropped, where the link repeats and nothing can be lost.
  template <class Send>
  auto SendOnce(const Send& send);
  // The name of the statement that the server keeps, which `prepare` makes where it has none.
  const std::string* Kept(const std::string& sql,
                          const std::function<bool(const std::string& name)>& prepare);
  void Check(const PGresult* result) const;
  [[noreturn]] void RaiseLost() const;
  [[noreturn]] void Raise(const PGresult* result) const;

  const Location& location_;
  const std::string database_;
  const bool repeats_;
  std::unique_ptr<PGconn, Closer> connection_;
  // The process that connected.
  pid_t owner_ = 0;
  // The names of the statements that the server keeps for this connection, by their text.
  std::unordered_map<std::string, std::string> kept_;
  int statements_named_ = 0;
  struct Waiter {
    Answered answered;
    Failed failed;
  };
  struct Deferred {
    std::string sql;
    std::vector<Text> parameters;
    // Only statements: whether the server keeps it, whether it inserts a row that may go with others,
    // and who waits for its result: one for each row that it inserts.
    bool keep = false;
    bool row = false;
    std::vector<Waiter> waiters;
  };
  // The statements that wait, with the inserts of one row next to each other of the same text joined into
  // inserts of many rows.
  std::vector<Deferred> Joined(std::vector<Deferred> waiting);
  // The text of an insert of `rows` rows, each of the same values as the one of `sql`, which has
  // `parameters`, with parameters of its own; empty where `sql` is no such insert.
  const std::string& InsertOfRows(const std::string& sql, std::size_t parameters, std::size_t rows);
  std::vector<Deferred> deferred_;
  // Those sent ahead in pipeline mode, whose answers the next round trip reads first, and what each of
  // their results answers; and how many statements they stand for.
  std::vector<Deferred> ahead_;
  std::vector<Answer> ahead_expected_;
  std::size_t ahead_statements_ = 0;
  // The texts of inserts of many rows, by the text of the insert of one and their number of rows.
  std::unordered_map<std::string, std::unordered_map<std::size_t, std::string>> inserts_of_rows_;
  // Whether a script is among them, and how many statements are.
  bool deferred_script_ = false;
  std::size_t deferred_statements_ = 0;
  bool connected_ = false;
  std::function<void()> set_up_;
};

inline constexpr std::string_view kDuplicateDatabase = "42P04";
inline constexpr std::string_view kDuplicateRelation = "42P07";
inline constexpr std::string_view kMissingFile = "58P01";

}  // namespace postgresql
