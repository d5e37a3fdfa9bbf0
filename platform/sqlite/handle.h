#pragma once

#include <sqlite3.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/tsql/values/functions.h"

namespace sqlite {

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, Finalizer>;

struct WaitLimit {
  std::chrono::milliseconds time = std::chrono::seconds(30);
  HRESULT code = E_FAIL;
};

// One open SQLite connection. Its failures are raised as tsql::Error.
class Handle {
 public:
  using Row = std::vector<tsql::Value>;

  // Both references must outlive every call. Without an environment it cannot compute functions.
  Handle(const std::filesystem::path& file, bool create, const WaitLimit& limit,
         tsql::Environment* environment);
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  sqlite3* get() const { return database_.get(); }
  tsql::Environment& environment() const { return *environment_; }
  bool in_transaction() const { return !sqlite3_get_autocommit(get()); }

  // Whether the caller is a function of a statement that is running.
  bool computing() const { return computing_ > 0; }

  // Once the schema has changed, stepping the statement throws tsql::StalePlan.
  StatementPtr Prepare(const std::string& sql) { return Prepare(sql, false); }
  void Bind(sqlite3_stmt* statement, int number, const tsql::Value& value);
  // What a parameter of a statement that is kept prepared holds, bound there by the call below; SQLite keeps
  // it through resets. A text lies here, and must stay as it is until the statement is bound anew or
  // finalized.
  class Bound {
   private:
    friend class Handle;
    enum class Kind : std::uint8_t { kUnknown, kNull, kInteger, kText };
    Kind kind = Kind::kUnknown;
    std::int64_t integer = 0;
    std::string text;
  };
  // The same, but a value that the parameter holds already is not bound again: the rows that a client
  // writes one after another repeat most of their values.
  void Bind(sqlite3_stmt* statement, int number, const tsql::Value& value, Bound& bound);
  // False at the end. The statement is then reset, as it is after a failure.
  bool Step(sqlite3_stmt* statement);
  // Ends a run before its last step, releasing what its steps hold, and raises what went wrong.
  void Finish(sqlite3_stmt* statement);

  // Runs `check` before the first statement that may change a database of the connection, temporary ones
  // too. While it raises, that statement and every later one that would write fail with its error.
  void GuardWrites(std::function<void()> check) { write_guard_ = std::move(check); }

  // For the engine's own statements. Those of Query are kept prepared.
  std::vector<Row> Execute(const std::string& sql, std::span<const tsql::Value> parameters = {});
  std::vector<Row> Query(const std::string& sql, std::span<const tsql::Value> parameters = {});

  // Runs a callback of SQLite's, through which no exception may pass: Step throws it later.
  template <class Body>
  void Compute(sqlite3_context* context, const Body& body) noexcept {
    ++computing_;
    try {
      body();
    } catch (...) {
      failure_ = std::current_exception();
      sqlite3_result_error(context, "", 0);
    }
    --computing_;
  }

 private:
  struct Closer {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
  };

  static int OnBusy(void* self, int attempts);
  StatementPtr Prepare(const std::string& sql, bool follows_schema);
  std::vector<Row> Fetch(sqlite3_stmt* statement, std::span<const tsql::Value> parameters);
  [[noreturn]] void Raise(int code);

  const std::filesystem::path file_;
  const WaitLimit& limit_;
  tsql::Environment* const environment_;
  std::chrono::steady_clock::time_point waiting_since_;
  int computing_ = 0;
  std::exception_ptr failure_;
  std::function<void()> write_guard_;
  std::unique_ptr<sqlite3, Closer> database_;
  std::map<std::string, StatementPtr> kept_;
};

tsql::Value ValueOf(sqlite3_value* value);

// How many statements the handles of this process have run, each run counted once: a measure of the round
// trips that a server would see.
std::int64_t StatementsRun();
void CountStatement();

}  // namespace sqlite
