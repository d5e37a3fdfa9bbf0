#pragma once

#include <string>

#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"
#include "tests/support/postgresql/test_server.h"

namespace test {

// The rows of a batch as one line: "1,a;2,NULL", with " | " between results. A failure gives its name,
// such as "!command" or "!integrity".
std::string Answer(tsql::Session& session, TextView batch);

// An empty database in a data directory of its own.
class DatabaseTest : public testing::Test {
 protected:
  struct Case {
    const wchar_t* batch;
    const char* answer;
  };

  DatabaseTest();

  // Runs the batches of a script, which are split at lines "GO".
  void Run(TextView script);
  std::string Answer(TextView batch) { return test::Answer(*session_, batch); }
  // The cases run in order, on one session.
  void Expect(std::initializer_list<Case> cases);
  // Cases of an expression. The engine computes a select list, the interpreter the value of SET: both
  // must give the answer.
  void ExpectValues(std::initializer_list<Case> cases);
  tsql::Error Failure(TextView batch);
  std::shared_ptr<tsql::Session> Connect() { return server_->Connect(L"firma"); }

  TestServer where_;
  std::shared_ptr<tsql::Server> server_ = where_.Open();
  std::shared_ptr<tsql::Session> session_;
};

}  // namespace test
