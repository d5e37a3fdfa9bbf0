#pragma once

#include <string>

#include "platform/ado/ado.h"
#include "platform/tsql/session.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"
#include "tests/support/postgresql/test_server.h"

namespace test {

// A temporary server (see TestServer) with one freshly installed company: the schema and its seed, nothing
// more.
class TestCompany {
 public:
  static constexpr TextView kName = L"test";

  TestCompany();

  // Where database::OpenServer finds the company's server again.
  CString location() const { return server_->Name(); }
  const std::shared_ptr<tsql::Server>& server() const { return server_; }
  // A connection over a session of its own.
  _ConnectionPtr Connect() const;

 private:
  TestServer where_;
  std::shared_ptr<tsql::Server> server_;
};

// A query's result in one line, for comparisons: "1|Kasa; 2|NULL". Values are written as `kalvero sql`
// prints them. The recordset is walked from its first row and left at EOF.
std::string RowsText(_Recordset* recordset);
std::string RowsText(_Connection* connection, TextView sql);

// A test with a company and a connection to it.
class DatabaseTest : public testing::Test {
 protected:
  void Sql(TextView batch) { connection_->ExecuteNoRecords(batch); }
  std::string Rows(TextView sql) { return RowsText(connection_, sql); }

  TestCompany company_;
  _ConnectionPtr connection_ = company_.Connect();
};

}  // namespace test
