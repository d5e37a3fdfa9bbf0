#pragma once

#include "tests/support/database/test_company.h"

namespace test {

// A database with one small table, and two connections of different sessions to it.
class PeopleTest : public testing::Test {
 protected:
  PeopleTest() {
    server_->CreateDatabase(L"people");
    connection_ = ado::Connect(server_->Connect(L"people"));
    connection_->ExecuteNoRecords(
        L"CREATE TABLE person (id int IDENTITY PRIMARY KEY, name varchar(10) NOT NULL UNIQUE, "
        L"  pay money NOT NULL DEFAULT 5, photo image NULL) "
        L"INSERT INTO person (name, pay) VALUES ('Ala', 1) "
        L"INSERT INTO person (name, pay) VALUES ('Ola', 2)");
    other_ = ado::Connect(server_->Connect(L"people"));
  }

  // What is committed.
  std::string Stored() { return RowsText(other_, L"SELECT id, name, pay FROM person ORDER BY id"); }

  // On the engine that the tests run on.
  TestServer where_;
  std::shared_ptr<tsql::Server> server_ = where_.Open();
  _ConnectionPtr connection_;
  _ConnectionPtr other_;
};

}  // namespace test
