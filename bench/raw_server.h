#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/engines.h"

namespace bench {

// A plain libpq connection to a database of a place on the server, for the floors: what the server itself
// costs for the work of a case, without the program's layers.
class RawServer {
 public:
  RawServer(const Place& place, TextView database);

  PGconn* get() const { return connection_.get(); }
  // Raises the server's message unless the result has succeeded; answers it.
  PGresult* Check(PGresult* result) const;
  void Execute(const std::string& sql) const;
  // Each row's values as texts, the server's own, and nothing for NULL.
  using Row = std::vector<std::optional<std::string>>;
  std::vector<Row> Rows(const std::string& sql) const;
  // Prepares `sql` under `name`, with $1... for its parameters.
  void Prepare(const std::string& name, const std::string& sql, int parameters) const;
  // Runs the prepared statement for each row of parameters, in one transaction and in one pipeline, the
  // fewest round trips that libpq knows: all are sent before the first answer is awaited.
  void RunAll(const std::string& name, const std::vector<Row>& rows) const;

 private:
  struct Closer {
    void operator()(PGconn* connection) const { PQfinish(connection); }
  };
  std::unique_ptr<PGconn, Closer> connection_;
};

}  // namespace bench
