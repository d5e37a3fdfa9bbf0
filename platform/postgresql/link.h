#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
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

  // A statement with $1, $2... for the parameters, texts all, null for NULL. Its result has succeeded.
  Result Send(const std::string& sql, std::span<const Text> parameters);
  // The same, with the rows as texts.
  std::vector<Row> Execute(const std::string& sql, std::span<const Text> parameters = {});
  std::vector<Row> Execute(const std::string& sql, std::initializer_list<Text> parameters) {
    return Execute(sql, std::span(parameters.begin(), parameters.size()));
  }
  // Statements without parameters, all or nothing.
  void Run(const std::string& script);
  // The name quoted as an identifier.
  std::string Quoted(std::string_view name) const;

  const std::string& database() const { return database_; }
  const Location& location() const { return location_; }
  PGconn* get() const { return connection_.get(); }

 private:
  struct Closer {
    void operator()(PGconn* connection) const { PQfinish(connection); }
  };

  void Connect();
  // Connects unless the link is open and its own: a process made by fork leaves its parent's alone.
  void Prepare();
  void Check(const PGresult* result) const;
  [[noreturn]] void RaiseLost() const;
  [[noreturn]] void Raise(const PGresult* result) const;

  const Location& location_;
  const std::string database_;
  const bool repeats_;
  std::unique_ptr<PGconn, Closer> connection_;
  // The process that connected.
  pid_t owner_ = 0;
};

inline constexpr std::string_view kDuplicateDatabase = "42P04";
inline constexpr std::string_view kMissingFile = "58P01";

}  // namespace postgresql
