#include "platform/postgresql/link.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/base/encoding.h"
#include "platform/postgresql/round_trips.h"
#include "platform/tsql/binding/typing.h"
#include "platform/tsql/engine.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

std::atomic<std::int64_t> round_trips = 0;
std::atomic<std::int64_t> statements_sent = 0;

// How many statements a connection keeps; more are seldom the same again.
constexpr std::size_t kMaxKept = 1'000;
// How many statements wait for their answers at most: their results stay small enough for the buffers of
// both ends, so that neither waits for the other to read.
constexpr std::size_t kMaxDeferred = 1'000;
// How many go to the server together ahead of the round trip that reads their answers.
constexpr std::size_t kSentAhead = 128;
// How many rows an insert of many takes at most: the server keeps each such statement as its own, some
// 20 kB a row, and what a statement costs it beside its rows is a fraction of one row's insert, so that a
// few dozen rows take nearly all of the gain. And how many parameters the server takes in a statement.
constexpr std::size_t kMaxRows = 32;
constexpr std::size_t kMaxParameters = 65'535;

// Where the parenthesized values of an insert of one row begin and end in its text; nothing where it has
// no such values, or parameters outside them.
std::optional<std::pair<std::size_t, std::size_t>> ValuesOf(std::string_view sql) {
  std::optional<std::pair<std::size_t, std::size_t>> values;
  int depth = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      // A quote that the text doubles ends one literal or name and begins the next.
      i = sql.find(c, i + 1);
      if (i == std::string_view::npos) return std::nullopt;
    } else if (c == '$' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      if (!values || values->second != 0) return std::nullopt;
    } else if (c == '(') {
      if (depth++ > 0) continue;
      if (!values && i >= 7 && sql.substr(i - 7, 7) == "VALUES ") {
        values.emplace(i, 0);
      } else if (values) {
        return std::nullopt;
      }
    } else if (c == ')' && --depth == 0 && values && values->second == 0) {
      values->second = i + 1;
    }
  }
  if (values && values->second == 0) return std::nullopt;
  return values;
}

// The values of an insert of one row, with their parameters numbered from `first` on.
std::string Renumbered(std::string_view values, std::size_t first) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const char c = values[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = values.find(c, i + 1);
      text.append(values.substr(i, end + 1 - i));
      i = end;
      continue;
    }
    text += c;
    if (c != '$') continue;
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(values.data() + i + 1, values.data() + values.size(), number);
    if (error != std::errc()) continue;
    text += std::to_string(number + first - 1);
    i = static_cast<std::size_t>(end - values.data()) - 1;
  }
  return text;
}

// The name of the check that keeps an identity within its type.
constexpr std::string_view kIdentityCheck = "tsql:identity";

std::string Field(const PGresult* result, int field) {
  const char* const value = PQresultErrorField(result, field);
  return value ? value : "";
}

[[noreturn]] void Throw(const std::string& state, HRESULT code, const CString& text) {
  throw ServerError(code, text, state);
}

// What a client is told of a failure that the server reported.
[[noreturn]] void RaiseReported(const PGresult* result, const std::string& state) {
  const CString message = base::FromUtf8(Field(result, PG_DIAG_MESSAGE_PRIMARY));
  CString constraint = base::FromUtf8(Field(result, PG_DIAG_CONSTRAINT_NAME));
  // A repeated name of a check has its place after a '#'.
  if (const std::size_t mark = constraint.rfind(L'#');
      mark != CString::npos && mark + 1 < constraint.size() &&
      constraint.find_first_not_of(L"0123456789", mark + 1) == CString::npos) {
    constraint.resize(mark);
  }
  if (state == "KX001") {
    // The layer's own failure, computed on the server.
    const std::string detail = Field(result, PG_DIAG_MESSAGE_DETAIL);
    Throw(state,
          detail.starts_with("tsql:") ? static_cast<HRESULT>(std::stoul(detail.substr(5), nullptr, 16))
                                      : E_FAIL,
          message);
  }
  if (state == "23505") Throw(state, DB_E_ERRORSINCOMMAND, base::Format(tsql::kKeyTaken, constraint));
  if (state == "23502") {
    const CString column =
        base::FromUtf8(Field(result, PG_DIAG_TABLE_NAME) + "." + Field(result, PG_DIAG_COLUMN_NAME));
    Throw(state, DB_E_INTEGRITYVIOLATION, base::Format(tsql::kNullRefused, column));
  }
  if (state == "23503") Throw(state, DB_E_INTEGRITYVIOLATION, CString(tsql::kForeignKeyBroken));
  if (state == "23514" && Field(result, PG_DIAG_CONSTRAINT_NAME) == kIdentityCheck)
    Throw(state, DB_E_DATAOVERFLOW, L"Wyczerpano wartości kolumny IDENTITY.");
  if (state.starts_with("23"))
    Throw(state, DB_E_INTEGRITYVIOLATION, base::Format(tsql::kCheckBroken, constraint));
  if (state == "42830")
    Throw(state, DB_E_ERRORSINCOMMAND, L"Klucz obcy musi wskazywać klucz główny lub unikatowy.");
  if (state == "21000")
    Throw(state, DB_E_ERRORSINCOMMAND, L"Podzapytanie zwróciło więcej niż jedną wartość.");
  if (state == "22003") Throw(state, DB_E_DATAOVERFLOW, L"Przepełnienie arytmetyczne w sumie.");
  if (state == "55P03")
    Throw(state, DB_E_TIMEOUT, L"Upłynął czas oczekiwania: bazę danych zajmuje inna sesja.");
  if (state == "57014")
    Throw(state, DB_E_ABORTLIMITREACHED, L"Upłynął czas oczekiwania: bazę danych zajmuje inna sesja.");
  if (state == "54001") tsql::plan::TooComplex();
  throw ServerError(DB_E_ERRORSINCOMMAND,
                    base::Format(L"Baza danych nie może wykonać polecenia (%ls).", message), state);
}

// How soon a silent server is given up: TCP asks after 20 s of quiet and four times 5 s later, and gives up
// data unanswered for 40 s. No statement has a time limit of its own, so this is what notices a network that
// went quiet. An address may set each of them.
constexpr std::pair<const char*, const char*> kSilenceLimits[] = {
    {"keepalives", "1"},       {"keepalives_idle", "20"},     {"keepalives_interval", "5"},
    {"keepalives_count", "4"}, {"tcp_user_timeout", "40000"},
};

}  // namespace

std::vector<std::pair<std::string, std::string>> ConnectionSettings(const Location& location) {
  std::vector<std::pair<std::string, std::string>> settings = location.settings;
  const auto setting = [&](std::string_view keyword) {
    return std::ranges::find(settings, keyword, &std::pair<std::string, std::string>::first);
  };
  for (const auto& [keyword, value] : kSilenceLimits) {
    if (setting(keyword) == settings.end()) settings.emplace_back(keyword, value);
  }
  std::string options;
  for (const char* keyword :
       {"keepalives_idle", "keepalives_interval", "keepalives_count", "tcp_user_timeout"}) {
    const std::string server =
        std::string_view(keyword).starts_with("keep") ? "tcp_" + std::string(keyword) : std::string(keyword);
    options += "-c " + server + "=" + setting(keyword)->second + " ";
  }
  if (const auto given = setting("options"); given != settings.end()) {
    given->second = options + given->second;
  } else {
    options.pop_back();
    settings.emplace_back("options", options);
  }
  return settings;
}

namespace {

CString MessageOf(PGconn* connection) {
  CString message = base::FromUtf8(PQerrorMessage(connection));
  while (!message.empty() && (message.back() == L'\n' || message.back() == L' ')) message.pop_back();
  return message;
}

// Whether the limits above gave the connection up, in the system's own words that libpq passes on.
bool WentSilent(PGconn* connection) {
  return MessageOf(connection).find(base::FromUtf8(std::generic_category().message(ETIMEDOUT))) !=
         CString::npos;
}

// The locations whose server has refused to encrypt a connection of this process, where the location leaves
// it to libpq: it is not asked again, which would cost each connection a round trip of its own, and a
// connection goes unencrypted as it would after that refusal.
class PlainServers {
 public:
  bool Refused(const CString& location) {
    const std::lock_guard lock(mutex_);
    return refused_.contains(location);
  }
  void Refuse(const CString& location) {
    const std::lock_guard lock(mutex_);
    refused_.insert(location);
  }

 private:
  std::mutex mutex_;
  std::set<CString> refused_;
};

PlainServers& Plain() {
  static PlainServers plain;
  return plain;
}

// Whether the location's settings, or libpq's environment, say how to encrypt.
bool ChoosesEncryption(const std::vector<std::pair<std::string, std::string>>& settings) {
  for (const auto& [keyword, value] : settings) {
    if (keyword == "sslmode" || keyword == "sslrootcert" || keyword == "service") return true;
  }
  return std::getenv("PGSSLMODE") || std::getenv("PGSERVICE");
}

// Where libpq looks for passwords.
CString PasswordFile() {
  const char* const chosen = std::getenv("PGPASSFILE");
  return chosen && *chosen ? base::FromUtf8(chosen) : L"~/.pgpass";
}

// What the user is told when the server wants a password that it was not given, or refuses the one given. The
// program asks for several databases of the server, the server's own `postgres` first, so the file's line
// names any database.
[[noreturn]] void RefuseLogIn(PGconn* connection, const Location& location, const std::string& database) {
  const CString reason = MessageOf(connection);
  const CString user = base::FromUtf8(PQuser(connection));
  const CString file = PasswordFile();
  const CString where = base::Format(
      L"Hasło podaje wiersz pliku %ls, do którego dostęp ma tylko jego właściciel (chmod 600), z gwiazdką "
      L"w miejscu bazy danych: SERWER:PORT:*:%ls:HASŁO",
      file, user);
  if (PQconnectionNeedsPassword(connection)) {
    tsql::Fail(
        E_FAIL,
        L"Serwer baz danych %ls chce hasła użytkownika %ls do bazy danych %ls, a w %ls go nie ma. %ls.",
        location.Name(), user, base::FromUtf8(database), file, where);
  }
  tsql::Fail(
      E_FAIL,
      L"Serwer baz danych %ls odmówił logowania z hasłem użytkownikowi %ls do bazy danych %ls (%ls). %ls.",
      location.Name(), user, base::FromUtf8(database), reason, where);
}

}  // namespace

Link::Link(const Location& location, std::string database, bool repeats)
    : location_(location), database_(std::move(database)), repeats_(repeats) {
  Connect();
}

Link::~Link() {
  // Closing it would end the parent's session too.
  if (owner_ != getpid()) (void)connection_.release();
}

void Link::Prepare() {
  if (connection_ && owner_ != getpid()) {
    // Closing it would end the parent's session too.
    (void)connection_.release();
  }
  if (!Alive()) Connect();
}

bool Link::Alive() {
  PGconn* const connection = connection_.get();
  // Notifications may come too, but not without end.
  for (int reads = 0; connection && PQstatus(connection) == CONNECTION_OK && reads < 4; ++reads) {
    pollfd ready{PQsocket(connection), POLLIN, 0};
    if (poll(&ready, 1, 0) != 1 || !PQconsumeInput(connection)) break;
  }
  return connection && PQstatus(connection) == CONNECTION_OK;
}

bool Link::Dropped() const {
  return connection_ && PQstatus(connection_.get()) != CONNECTION_OK && !WentSilent(connection_.get());
}

void Link::Connect() {
  owner_ = getpid();
  kept_.clear();
  // The old connection took them with it.
  ahead_.clear();
  ahead_expected_.clear();
  ahead_statements_ = 0;
  DropDeferred();
  std::vector<const char*> keywords{"dbname", "client_encoding", "application_name"};
  std::vector<const char*> values{database_.c_str(), "UTF8", "kalvero"};
  const std::vector<std::pair<std::string, std::string>> settings = ConnectionSettings(location_);
  for (const auto& [keyword, value] : settings) {
    keywords.push_back(keyword.c_str());
    values.push_back(value.c_str());
  }
  const bool chooses_encryption = ChoosesEncryption(settings);
  if (!chooses_encryption && Plain().Refused(location_.Name())) {
    keywords.push_back("sslmode");
    values.push_back("disable");
  }
  if (location_.password) {
    keywords.push_back("password");
    values.push_back(location_.password->c_str());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  connection_.reset(PQconnectdbParams(keywords.data(), values.data(), 0));
  if (!connection_) throw std::bad_alloc();
  if (PQstatus(connection_.get()) != CONNECTION_OK) {
    if (PQconnectionNeedsPassword(connection_.get()) || PQconnectionUsedPassword(connection_.get())) {
      const std::unique_ptr<PGconn, Closer> refused = std::move(connection_);
      RefuseLogIn(refused.get(), location_, database_);
    }
    const CString reason = MessageOf(connection_.get());
    connection_.reset();
    tsql::Fail(E_FAIL, L"Nie można połączyć się z serwerem baz danych %ls: %ls", location_.Name(), reason);
  }
  if (!chooses_encryption && !PQsslInUse(connection_.get()) && PQhost(connection_.get())[0] != '/')
    Plain().Refuse(location_.Name());
  // Notices would go to the standard error, which belongs to the program.
  PQsetNoticeProcessor(
      connection_.get(), [](void*, const char*) {}, nullptr);
  if (std::exchange(connected_, true) && set_up_) set_up_();
}

template <class Send>
auto Link::SendOnce(const Send& send) {
  const bool idle = PQtransactionStatus(connection_.get()) == PQTRANS_IDLE;
  auto result = send();
  if (repeats_ && idle && PQstatus(connection_.get()) != CONNECTION_OK) {
    Connect();
    result = send();
  }
  return result;
}

Result Link::Send(const std::string& sql, std::span<const Text> parameters) {
  Prepare();
  if (HasDeferred()) return std::move(Pipeline(std::array{Step{&sql, parameters, false}})[0]);
  std::vector<const char*> values;
  for (const Text& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
  Result result = SendOnce([&] {
    round_trips.fetch_add(1, std::memory_order_relaxed);
    statements_sent.fetch_add(1, std::memory_order_relaxed);
    return Result(PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
  });
  Check(result.get());
  return result;
}

const std::string* Link::Kept(const std::string& sql,
                              const std::function<bool(const std::string& name)>& prepare) {
  if (const auto kept = kept_.find(sql); kept != kept_.end()) return &kept->second;
  std::string name = "k" + std::to_string(++statements_named_);
  if (!prepare(name)) return nullptr;
  return &kept_.emplace(sql, std::move(name)).first->second;
}

Result Link::SendKept(const std::string& sql, std::span<const Text> parameters) {
  Prepare();
  return std::move(Pipeline(std::array{Step{&sql, parameters, true}})[0]);
}

std::pair<std::string, Result> Link::SendKeptAfter(const std::string& check, const std::string& sql,
                                                   std::span<const Text> parameters) {
  Prepare();
  std::vector<Result> results = Pipeline(std::array{Step{&check, {}, true}, Step{&sql, parameters, true}});
  if (PQntuples(results[0].get()) != 1) RaiseLost();
  return {PQgetvalue(results[0].get(), 0, 0), std::move(results[1])};
}

std::vector<Result> Link::SendAll(std::initializer_list<std::string> statements) {
  Prepare();
  std::vector<Step> steps;
  for (const std::string& statement : statements) steps.push_back({&statement, {}, false});
  return Pipeline(steps);
}

std::vector<Result> Link::SendAll(std::span<const Statement> statements) {
  Prepare();
  std::vector<Step> steps;
  for (const Statement& statement : statements)
    steps.push_back({&statement.sql, statement.parameters, false});
  return Pipeline(steps);
}

void Link::Defer(std::string command) { deferred_.push_back({.sql = std::move(command)}); }

void Link::DeferScript(std::string script) {
  // A script goes on its own, after the statements that wait.
  if (deferred_statements_ > 0 || !ahead_.empty()) Pipeline({});
  Defer(std::move(script));
  deferred_script_ = true;
}

void Link::DeferKept(std::string sql, std::vector<Text> parameters, Answered answered, Failed failed,
                     bool row) {
  if (deferred_script_) Run("");
  deferred_.push_back({.sql = std::move(sql),
                       .parameters = std::move(parameters),
                       .keep = true,
                       .row = row,
                       .waiters = {{std::move(answered), std::move(failed)}}});
  if (++deferred_statements_ + ahead_statements_ >= kMaxDeferred) {
    Pipeline({});
  } else if (deferred_statements_ >= kSentAhead) {
    SendAhead();
  }
}

void Link::SendAhead() {
  if (!Alive()) return;
  const std::size_t from = ahead_.size();
  for (Deferred& step : Joined(std::exchange(deferred_, {}))) ahead_.push_back(std::move(step));
  ahead_statements_ += std::exchange(deferred_statements_, 0);
  std::vector<Step> steps;
  for (const Deferred& step : ahead_) steps.push_back({&step.sql, step.parameters, step.keep});
  statements_sent.fetch_add(static_cast<std::int64_t>(ahead_.size() - from), std::memory_order_relaxed);
  PGconn* const connection = connection_.get();
  // What the server has answered so far is taken in, so that it never waits to send while this waits to
  // send to it. A failure is found where the answers are read.
  if (SendSteps(steps, from, ahead_expected_) && PQconsumeInput(connection)) PQflush(connection);
}

void Link::SendDeferred() {
  // Those sent ahead wait for their answers too.
  if (deferred_statements_ == 0 && ahead_.empty()) return;
  Prepare();
  Pipeline({});
}

void Link::DropDeferred() {
  deferred_.clear();
  deferred_script_ = false;
  deferred_statements_ = 0;
  if (ahead_.empty()) return;
  // Their answers no longer matter, but they come before those of the next statement.
  ahead_.clear();
  ahead_expected_.clear();
  ahead_statements_ = 0;
  if (PQpipelineSync(connection_.get())) (void)ReadToSync();
  PQexitPipelineMode(connection_.get());
}

bool Link::Undefer(std::string_view command) {
  if (deferred_.empty() || deferred_.back().sql != command || !deferred_.back().waiters.empty()) return false;
  deferred_.pop_back();
  return true;
}

bool Link::SendSteps(std::span<const Step> steps, std::size_t from, std::vector<Answer>& expected) {
  PGconn* const connection = connection_.get();
  if (PQpipelineStatus(connection) == PQ_PIPELINE_OFF && !PQenterPipelineMode(connection)) return false;
  for (std::size_t i = from; i < steps.size(); ++i) {
    const Step& step = steps[i];
    std::vector<const char*> values;
    for (const Text& parameter : step.parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    const int count = static_cast<int>(values.size());
    if (!step.keep) {
      expected.push_back({i, false});
      if (!PQsendQueryParams(connection, step.sql->c_str(), count, nullptr, values.data(), nullptr, nullptr,
                             0)) {
        return false;
      }
      continue;
    }
    if (kept_.size() >= kMaxKept && !kept_.contains(*step.sql)) {
      // Room for it: the server lets go of all that it keeps once it has run the statements before, in the
      // pipeline, where a statement cannot go alone.
      expected.push_back({i, true});
      if (!PQsendQueryParams(connection, "DEALLOCATE ALL", 0, nullptr, nullptr, nullptr, nullptr, 0))
        return false;
      statements_sent.fetch_add(1, std::memory_order_relaxed);
      kept_.clear();
      inserts_of_rows_.clear();
    }
    const std::string* const name = Kept(*step.sql, [&](const std::string& name) {
      expected.push_back({i, true});
      return PQsendPrepare(connection, name.c_str(), step.sql->c_str(), count, nullptr) == 1;
    });
    if (!name) return false;
    expected.push_back({i, false});
    if (!PQsendQueryPrepared(connection, name->c_str(), count, values.data(), nullptr, nullptr, 0))
      return false;
  }
  return true;
}

std::vector<Result> Link::ReadToSync() {
  PGconn* const connection = connection_.get();
  std::vector<Result> answers;
  // A query's results end with a null; two in a row come only from a lost connection.
  for (int ends = 0; ends < 2;) {
    Result answer(PQgetResult(connection));
    if (!answer) {
      ++ends;
      continue;
    }
    ends = 0;
    if (PQresultStatus(answer.get()) == PGRES_PIPELINE_SYNC) break;
    answers.push_back(std::move(answer));
  }
  PQexitPipelineMode(connection);
  return answers;
}

std::vector<Result> Link::Pipeline(std::span<const Step> given) {
  // A pipeline takes one statement at a time.
  if (deferred_script_ && !deferred_.empty()) Run("");
  // Those sent ahead come first, and their answers are read first.
  std::vector<Deferred> deferred = std::exchange(ahead_, {});
  std::vector<Answer> expected = std::exchange(ahead_expected_, {});
  ahead_statements_ = 0;
  const std::size_t sent = deferred.size();
  const std::size_t answers_ahead = expected.size();
  for (Deferred& step : Joined(std::exchange(deferred_, {}))) deferred.push_back(std::move(step));
  deferred_statements_ = 0;
  std::vector<Step> steps;
  for (const Deferred& step : deferred) steps.push_back({&step.sql, step.parameters, step.keep});
  steps.insert(steps.end(), given.begin(), given.end());
  std::vector<Result> results = SendOnce([&] {
    expected.resize(answers_ahead);
    round_trips.fetch_add(1, std::memory_order_relaxed);
    statements_sent.fetch_add(static_cast<std::int64_t>(steps.size() - sent), std::memory_order_relaxed);
    if (SendSteps(steps, sent, expected)) PQpipelineSync(connection_.get());
    return ReadToSync();
  });
  std::vector<Result> outcome(given.size());
  for (std::size_t i = 0; i < results.size() && i < expected.size(); ++i) {
    const Answer& answer = expected[i];
    const bool failed = PQresultStatus(results[i].get()) != PGRES_COMMAND_OK &&
                        PQresultStatus(results[i].get()) != PGRES_TUPLES_OK;
    // A statement that the server refused to prepare is not kept, and its failure is the one raised.
    if (answer.prepares && failed) kept_.erase(*steps[answer.step].sql);
    const Deferred* const waiting = answer.step < deferred.size() ? &deferred[answer.step] : nullptr;
    try {
      if (failed || answer.prepares) Check(results[i].get());
      if (waiting && !answer.prepares) {
        const int rows = static_cast<int>(waiting->waiters.size());
        for (int row = 0; row < rows; ++row) waiting->waiters[row].answered(results[i].get(), row, rows);
      }
    } catch (const tsql::Error& error) {
      // The server skipped what came after the failure, the preparing of statements too.
      for (std::size_t later = i + 1; later < expected.size(); ++later) {
        if (expected[later].prepares) kept_.erase(*steps[expected[later].step].sql);
      }
      TellSkipped(deferred, expected, i, error);
      throw;
    }
    if (!answer.prepares && answer.step >= deferred.size())
      outcome[answer.step - deferred.size()] = std::move(results[i]);
  }
  if (results.size() != expected.size()) {
    try {
      RaiseLost();
    } catch (const tsql::Error& error) {
      TellSkipped(deferred, expected, results.size(), error);
      throw;
    }
  }
  return outcome;
}

void Link::TellSkipped(std::span<const Deferred> deferred, std::span<const Answer> expected, std::size_t from,
                       const tsql::Error& error) {
  for (std::size_t i = from; i < expected.size(); ++i) {
    const std::size_t step = expected[i].step;
    if (step >= deferred.size()) continue;
    for (const Waiter& waiter : deferred[step].waiters) waiter.failed(error);
  }
}

std::vector<Link::Deferred> Link::Joined(std::vector<Deferred> waiting) {
  std::vector<Deferred> joined;
  for (std::size_t i = 0; i < waiting.size();) {
    std::size_t same = 1;
    while (waiting[i].row && i + same < waiting.size() && waiting[i + same].row &&
           waiting[i + same].sql == waiting[i].sql) {
      ++same;
    }
    // In numbers of rows that are powers of two, so that the server keeps few statements for them.
    const std::size_t parameters = waiting[i].parameters.size();
    for (const std::size_t end = i + same; i < end;) {
      std::size_t rows = 1;
      while (rows * 2 <= end - i && rows * 2 <= kMaxRows && rows * 2 * parameters <= kMaxParameters)
        rows *= 2;
      const std::string& sql = rows > 1 ? InsertOfRows(waiting[i].sql, parameters, rows) : waiting[i].sql;
      if (rows == 1 || sql.empty()) {
        joined.push_back(std::move(waiting[i++]));
        continue;
      }
      Deferred rows_of{.sql = sql, .keep = true, .row = true};
      rows_of.parameters.reserve(rows * parameters);
      for (const std::size_t last = i + rows; i < last; ++i) {
        for (Text& parameter : waiting[i].parameters) rows_of.parameters.push_back(std::move(parameter));
        rows_of.waiters.push_back(std::move(waiting[i].waiters.at(0)));
      }
      joined.push_back(std::move(rows_of));
    }
  }
  return joined;
}

const std::string& Link::InsertOfRows(const std::string& sql, std::size_t parameters, std::size_t rows) {
  auto& of_rows = inserts_of_rows_[sql];
  if (const auto known = of_rows.find(rows); known != of_rows.end()) return known->second;
  std::string& text = of_rows[rows];
  const auto values = ValuesOf(sql);
  if (!values) return text;
  const std::string_view row = std::string_view(sql).substr(values->first, values->second - values->first);
  text = sql.substr(0, values->first);
  for (std::size_t i = 0; i < rows; ++i) text += (i > 0 ? "," : "") + Renumbered(row, i * parameters + 1);
  text += sql.substr(values->second);
  return text;
}

std::vector<Link::Row> Link::Execute(const std::string& sql, std::span<const Text> parameters) {
  const Result result = Send(sql, parameters);
  std::vector<Row> rows(PQntuples(result.get()));
  for (int row = 0; row < std::ssize(rows); ++row) {
    for (int column = 0; column < PQnfields(result.get()); ++column) {
      rows[row].push_back(PQgetisnull(result.get(), row, column)
                              ? Text()
                              : Text(std::in_place, PQgetvalue(result.get(), row, column),
                                     PQgetlength(result.get(), row, column)));
    }
  }
  return rows;
}

void Link::Run(const std::string& script) {
  Prepare();
  // A script goes on its own, after the statements that wait.
  if (deferred_statements_ > 0 || !ahead_.empty()) Pipeline({});
  deferred_script_ = false;
  if (!deferred_.empty()) {
    std::string commands;
    for (const Deferred& command : std::exchange(deferred_, {})) commands += command.sql + ";";
    return Run(commands + script);
  }
  round_trips.fetch_add(1, std::memory_order_relaxed);
  statements_sent.fetch_add(1, std::memory_order_relaxed);
  const Result result(PQexec(connection_.get(), script.c_str()));
  Check(result.get());
}

std::int64_t RoundTrips() { return round_trips.load(std::memory_order_relaxed); }
std::int64_t StatementsSent() { return statements_sent.load(std::memory_order_relaxed); }

bool Link::Notified() {
  bool notified = false;
  if (!connection_) return false;
  while (PGnotify* const notice = PQnotifies(connection_.get())) {
    PQfreemem(notice);
    notified = true;
  }
  return notified;
}

void Link::Check(const PGresult* result) const {
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Raise(result);
}

std::string Link::Quoted(std::string_view name) const {
  char* const quoted = PQescapeIdentifier(connection_.get(), name.data(), name.size());
  if (!quoted) throw std::bad_alloc();
  std::string text(quoted);
  PQfreemem(quoted);
  return text;
}

std::string Link::Literal(std::string_view text) const {
  char* const quoted = PQescapeLiteral(connection_.get(), text.data(), text.size());
  if (!quoted) throw std::bad_alloc();
  std::string literal(quoted);
  PQfreemem(quoted);
  return literal;
}

void Link::Raise(const PGresult* result) const {
  const std::string state = result ? Field(result, PG_DIAG_SQLSTATE) : "";
  if (state.empty() || PQstatus(connection_.get()) != CONNECTION_OK || state.starts_with("08") ||
      state.starts_with("57P")) {
    RaiseLost();
  }
  RaiseReported(result, state);
}

void Link::RaiseLost() const {
  const CString reason = MessageOf(connection_.get());
  if (WentSilent(connection_.get()))
    tsql::Fail(E_FAIL, L"Serwer baz danych %ls nie odpowiada: %ls", location_.Name(), reason);
  tsql::Fail(E_FAIL, L"Utracono połączenie z serwerem baz danych %ls: %ls", location_.Name(), reason);
}

}  // namespace postgresql
