#include "bench/raw_server.h"

#include <poll.h>

#include <stdexcept>

#include "platform/base/encoding.h"
#include "platform/postgresql/location.h"

namespace bench {

RawServer::RawServer(const Place& place, TextView database) {
  const postgresql::Location location = *postgresql::ParseLocation(place.location());
  const std::string name = location.prefix + "." + base::ToUtf8(database);
  std::vector<const char*> keywords{"dbname"};
  std::vector<const char*> values{name.c_str()};
  for (const auto& [keyword, value] : location.settings) {
    keywords.push_back(keyword.c_str());
    values.push_back(value.c_str());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  connection_.reset(PQconnectdbParams(keywords.data(), values.data(), 0));
  if (PQstatus(connection_.get()) != CONNECTION_OK)
    throw std::runtime_error(PQerrorMessage(connection_.get()));
}

PGresult* RawServer::Check(PGresult* result) const {
  const ExecStatusType status = PQresultStatus(result);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  PQclear(result);
  throw std::runtime_error(PQerrorMessage(connection_.get()));
}

void RawServer::Execute(const std::string& sql) const { PQclear(Check(PQexec(get(), sql.c_str()))); }

std::vector<RawServer::Row> RawServer::Rows(const std::string& sql) const {
  PGresult* const result = Check(PQexec(get(), sql.c_str()));
  std::vector<Row> rows(PQntuples(result));
  for (int row = 0; row < std::ssize(rows); ++row) {
    for (int column = 0; column < PQnfields(result); ++column) {
      rows[row].push_back(PQgetisnull(result, row, column)
                              ? std::nullopt
                              : std::optional<std::string>(std::in_place, PQgetvalue(result, row, column),
                                                           PQgetlength(result, row, column)));
    }
  }
  PQclear(result);
  return rows;
}

void RawServer::Prepare(const std::string& name, const std::string& sql, int parameters) const {
  PQclear(Check(PQprepare(get(), name.c_str(), sql.c_str(), parameters, nullptr)));
}

void RawServer::RunAll(const std::string& name, const std::vector<Row>& rows) const {
  PGconn* const connection = get();
  // Without blocking, so that answers are read while statements go out: a server whose answers nobody
  // reads stops reading statements.
  if (PQsetnonblocking(connection, 1) != 0 || !PQenterPipelineMode(connection))
    throw std::runtime_error(PQerrorMessage(connection));
  const std::size_t statements = rows.size() + 2;
  std::size_t sent = 0;
  bool synced = false;
  bool done = false;
  const auto send_next = [&] {
    bool queued = true;
    if (sent == 0 || sent == statements - 1) {
      queued = PQsendQueryParams(connection, sent == 0 ? "BEGIN" : "COMMIT", 0, nullptr, nullptr, nullptr,
                                 nullptr, 0);
    } else if (sent < statements) {
      std::vector<const char*> values;
      for (const std::optional<std::string>& value : rows[sent - 1])
        values.push_back(value ? value->c_str() : nullptr);
      queued = PQsendQueryPrepared(connection, name.c_str(), static_cast<int>(values.size()), values.data(),
                                   nullptr, nullptr, 0);
    } else {
      queued = PQpipelineSync(connection);
      synced = true;
    }
    if (!queued) throw std::runtime_error(PQerrorMessage(connection));
    ++sent;
  };
  while (!done) {
    if (!synced) send_next();
    const int flushed = PQflush(connection);
    if (flushed < 0) throw std::runtime_error(PQerrorMessage(connection));
    if (!synced && flushed == 0) continue;
    pollfd watched{.fd = PQsocket(connection),
                   .events = static_cast<short>(POLLIN | (flushed ? POLLOUT : 0))};
    poll(&watched, 1, -1);
    if (!(watched.revents & POLLIN)) continue;
    if (!PQconsumeInput(connection)) throw std::runtime_error(PQerrorMessage(connection));
    while (!done && !PQisBusy(connection)) {
      PGresult* const result = PQgetResult(connection);
      if (!result) continue;
      done = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
      if (!done) Check(result);
      PQclear(result);
    }
  }
  if (!PQexitPipelineMode(connection) || PQsetnonblocking(connection, 0) != 0)
    throw std::runtime_error(PQerrorMessage(connection));
}

}  // namespace bench
