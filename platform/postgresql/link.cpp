#include "platform/postgresql/link.h"

#include "platform/base/encoding.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

struct ResultClearer {
  void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultClearer>;

// What a client is told of a failure of that SQLSTATE.
HRESULT CodeOf(std::string_view state) {
  if (state == "23505") return DB_E_ERRORSINCOMMAND;
  if (state.starts_with("23")) return DB_E_INTEGRITYVIOLATION;
  if (state == "55P03") return DB_E_TIMEOUT;
  if (state == "57014") return DB_E_ABORTLIMITREACHED;
  return E_FAIL;
}

CString MessageOf(PGconn* connection) {
  CString message = base::FromUtf8(PQerrorMessage(connection));
  while (!message.empty() && (message.back() == L'\n' || message.back() == L' ')) message.pop_back();
  return message;
}

}  // namespace

Link::Link(const Location& location, std::string database)
    : location_(location), database_(std::move(database)) {
  Connect();
}

void Link::Connect() {
  std::vector<const char*> keywords{"dbname", "client_encoding", "application_name"};
  std::vector<const char*> values{database_.c_str(), "UTF8", "kalvero"};
  for (const auto& [keyword, value] : location_.settings) {
    keywords.push_back(keyword.c_str());
    values.push_back(value.c_str());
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
    const CString reason = MessageOf(connection_.get());
    connection_.reset();
    tsql::Fail(E_FAIL, L"Nie można połączyć się z serwerem baz danych %ls: %ls", location_.Name(), reason);
  }
  // Notices would go to the standard error, which belongs to the program.
  PQsetNoticeProcessor(
      connection_.get(), [](void*, const char*) {}, nullptr);
}

std::vector<Link::Row> Link::Execute(const std::string& sql, std::span<const Text> parameters) {
  if (!connection_ || PQstatus(connection_.get()) != CONNECTION_OK) Connect();
  std::vector<const char*> values;
  for (const Text& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
  const ResultPtr result(PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()),
                                      nullptr, values.data(), nullptr, nullptr, 0));
  Check(result.get());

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
  if (!connection_ || PQstatus(connection_.get()) != CONNECTION_OK) Connect();
  const ResultPtr result(PQexec(connection_.get(), script.c_str()));
  Check(result.get());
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

void Link::Raise(const PGresult* result) const {
  const char* const state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  if (!state || PQstatus(connection_.get()) != CONNECTION_OK || std::string_view(state).starts_with("08") ||
      std::string_view(state).starts_with("57P")) {
    tsql::Fail(E_FAIL, L"Utracono połączenie z serwerem baz danych %ls: %ls", location_.Name(),
               MessageOf(connection_.get()));
  }
  const char* const message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  throw ServerError(CodeOf(state), base::FromUtf8(message ? message : ""), state);
}

}  // namespace postgresql
