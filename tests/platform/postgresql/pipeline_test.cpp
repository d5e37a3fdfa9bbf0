#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"
#include "platform/postgresql/round_trips.h"
#include "tests/support/common/checks.h"
#include "tests/support/postgresql/temp_server.h"
#include "tests/support/postgresql/test_server.h"

namespace {

using testing::HasSubstr;

// In the program's own operation the inserts whose answers it does not read go to the server together, with
// the next statement that needs an answer or with the commit.
class PipelineTest : public testing::Test {
 protected:
  PipelineTest() { admin_.emplace(where_.parsed(), "postgres"); }

  std::shared_ptr<tsql::Session> Company() {
    company_ = L"firma" + std::to_wstring(++companies_);
    server_->CreateDatabase(company_);
    database_ = where_.parsed().prefix + "." + base::ToUtf8(company_);
    auto session = server_->Connect(company_);
    session->Execute(L"CREATE TABLE Wpis (nr int IDENTITY PRIMARY KEY, id int NOT NULL UNIQUE)");
    return session;
  }

  // An insert whose answer is not read, as the program's row writer sends it; perhaps but for its identity.
  static LONG Insert(tsql::Session& session, int id, bool identity = false) {
    const std::shared_ptr<void> deferred = session.DeferAnswer();
    std::vector<tsql::Parameter> given{
        {.type = {tsql::TypeKind::kBigInt}, .direction = tsql::Direction::kOutput}};
    const CString insert = L"INSERT Wpis (id) VALUES (" + std::to_wstring(id) + L")";
    if (!identity) return session.Execute(insert), 0;
    session.Execute(insert + L" SELECT ? = @@IDENTITY", given);
    return given[0].value.ToLong();
  }

  // The ids that the table holds, as another session reads them, in the order of their numbers.
  std::string Ids() {
    const auto rows = server_->Connect(company_)->Execute(L"SELECT id FROM Wpis ORDER BY nr")[0].rows;
    std::string ids;
    for (std::size_t row = 0; row < rows->size(); ++row)
      ids += (ids.empty() ? "" : " ") + std::to_string(rows->At(row, 0).ToLong());
    return ids;
  }

  // Of the table, as another session reads it: "nr:id" in the order of the numbers.
  std::string Stored() {
    const auto rows = server_->Connect(company_)->Execute(L"SELECT nr, id FROM Wpis ORDER BY nr")[0].rows;
    std::string stored;
    for (std::size_t row = 0; row < rows->size(); ++row) {
      stored += (stored.empty() ? "" : " ") + std::to_string(rows->At(row, 0).ToLong()) + ":" +
                std::to_string(rows->At(row, 1).ToLong());
    }
    return stored;
  }

  // Ends the company's sessions that are busy, as one in the middle of a transaction is.
  void EndBusySessions() {
    admin_->Execute(
        "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = $1 AND state <> "
        "'idle'",
        {database_});
  }

  test::TempServer where_;
  std::shared_ptr<tsql::Server> server_ = database::OpenServer(where_.location());
  std::optional<postgresql::Link> admin_;
  int companies_ = 0;
  CString company_;
  std::string database_;
};

TEST_F(PipelineTest, InsertsOfTheProgramsOwnOperationGoWithTheCommitAndKnowTheirIdentities) {
  const auto session = Company();
  session->Execute(L"INSERT Wpis (id) VALUES (100)");
  const std::shared_ptr<void> own = session->HoldOwnOperation();
  session->Begin();
  const std::int64_t before = postgresql::RoundTrips();
  std::string told;
  for (int id = 1; id <= 50; ++id) Insert(*session, id);
  session->Commit();
  // The schema's version, the writer lock, the table's identity, and then the rows with the commit.
  EXPECT_LE(postgresql::RoundTrips() - before, 4);
  std::string expected = "1:100";
  for (int id = 1; id <= 50; ++id) expected += " " + std::to_string(id + 1) + ":" + std::to_string(id);
  EXPECT_EQ(Stored(), expected);

  // The identity that an insert gives is known before the server answers, also after other inserts.
  session->Begin();
  const std::int64_t identities_before = postgresql::RoundTrips();
  session->Execute(L"INSERT Wpis (id) VALUES (1000)");
  for (int id = 1001; id <= 1010; ++id)
    told += " " + std::to_string(Insert(*session, id, true)) + ":" + std::to_string(id);
  session->Commit();
  // The insert that went alone, which may have moved the identity, the identity asked again, and the commit.
  EXPECT_LE(postgresql::RoundTrips() - identities_before, 4);
  EXPECT_EQ(Stored(), expected + " 52:1000" + told);

  // Outside a transaction, or outside the program's own operation, each insert is answered at once.
  EXPECT_EQ(Insert(*session, 51, true), 63);
  EXPECT_THAT(Stored(), testing::EndsWith("63:51"));
  // Nor outside the program's own operation, in a transaction that was open before it began, or while a
  // user's script or SQL runs in it.
  const auto other = server_->Connect(session->Database());
  int id = 51;
  for (const char* where : {"outside", "begun before", "user's work"}) {
    SCOPED_TRACE(where);
    const std::string_view place = where;
    std::shared_ptr<void> own = place == "user's work" ? other->HoldOwnOperation() : nullptr;
    other->Begin();
    const std::shared_ptr<void> users = place == "user's work" ? other->HoldUsersWork() : nullptr;
    if (place == "begun before") own = other->HoldOwnOperation();
    const std::int64_t plain_before = postgresql::RoundTrips();
    for (int row = 0; row < 10; ++row) Insert(*other, ++id);
    other->Commit();
    EXPECT_GT(postgresql::RoundTrips() - plain_before, 10);
  }
  EXPECT_THAT(Stored(), testing::EndsWith("92:80 93:81"));
}

// A failure among the inserts that went together fails the statement that they went with, or the commit, with
// the insert's own error; the transaction then fails whatever comes, until it is rolled back, also to a
// savepoint made before them. A loss of the server's session, or of the connection, while they wait takes
// the transaction whole. Nothing of a failed one is stored, nor told as stored. So many go to the server
// ahead of the statement that reads their answers, and the same holds for them.
TEST_F(PipelineTest, AFailureAmongTheInsertsThatWentTogetherFailsTheTransactionAndStoresNothingOfIt) {
  constexpr const char* kTaken = "powtórzonej wartości klucza";
  constexpr const char* kLost = "Utracono połączenie";
  constexpr const char* kDone = "";
  struct Step {
    // A number is an insert of the program's own, which goes with the next statement; "+N" is N of them,
    // of the ids 1000 and on.
    const char* what;
    const char* told = kDone;
  };
  const auto many = [](int count) {
    std::string ids;
    for (int id = 1000; id < 1000 + count; ++id) ids += (ids.empty() ? "" : " ") + std::to_string(id);
    return ids;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::string stored;
  } kCases[] = {
      {"a taken key found by the commit", {{"BEGIN"}, {"1"}, {"2"}, {"1"}, {"COMMIT", kTaken}}, ""},
      {"a taken key found by the next statement",
       {{"BEGIN"},
        {"1"},
        {"1"},
        {"SELECT COUNT(*) FROM Wpis", kTaken},
        {"INSERT Wpis (id) VALUES (7)", kTaken},
        {"SAVE TRANSACTION późno", kTaken},
        {"COMMIT", kTaken},
        {"INSERT Wpis (id) VALUES (8)"}},
       "8"},
      {"a rollback to a savepoint made before them",
       {{"BEGIN"},
        {"INSERT Wpis (id) VALUES (5)"},
        {"SAVE TRANSACTION a"},
        {"6"},
        {"5"},
        {"SELECT COUNT(*) FROM Wpis", kTaken},
        {"ROLLBACK TRANSACTION a"},
        {"9"},
        {"COMMIT"}},
       "5 9"},
      {"a rollback to a savepoint made before them, with their failure still unsent",
       {{"BEGIN"},
        {"INSERT Wpis (id) VALUES (5)"},
        {"SAVE TRANSACTION a"},
        {"6"},
        {"5"},
        {"ROLLBACK TRANSACTION a"},
        {"9"},
        {"COMMIT"}},
       "5 9"},
      {"a user's script beginning in the operation",
       {{"BEGIN"}, {"1"}, {"1"}, {"@script", kTaken}, {"COMMIT", kTaken}, {"2"}},
       "2"},
      {"a user's script beginning in the operation once all that waits has gone ahead unanswered",
       {{"BEGIN"}, {"1"}, {"1"}, {"+126"}, {"@script", kTaken}, {"COMMIT", kTaken}, {"2"}},
       "2"},
      {"the server's session ended while they wait",
       {{"BEGIN"}, {"1"}, {"2"}, {"@end"}, {"COMMIT", kLost}, {"4"}},
       "4"},
      {"the connection cut while they wait",
       {{"BEGIN"}, {"1"}, {"2"}, {"@cut"}, {"COMMIT", kLost}, {"BEGIN"}, {"3"}, {"COMMIT"}},
       "3"},
      {"the server's session ended before the statement that they go with",
       {{"BEGIN"}, {"1"}, {"2"}, {"@end"}, {"SELECT COUNT(*) FROM Wpis", kLost}, {"COMMIT", kLost}},
       ""},
      {"many committed", {{"BEGIN"}, {"+450"}, {"COMMIT"}}, many(450)},
      {"a taken key among many",
       {{"BEGIN"},
        {"1"},
        {"+250"},
        {"1"},
        {"+250"},
        {"SELECT COUNT(*) FROM Wpis", kTaken},
        {"COMMIT", kTaken},
        {"INSERT Wpis (id) VALUES (8)"}},
       "8"},
      {"many rolled back", {{"BEGIN"}, {"+250"}, {"ROLLBACK"}, {"BEGIN"}, {"9"}, {"COMMIT"}}, "9"},
      {"the connection cut while many wait",
       {{"BEGIN"}, {"+250"}, {"@cut"}, {"COMMIT", kLost}, {"BEGIN"}, {"3"}, {"COMMIT"}},
       "3"},
      {"the server's session ended while many wait",
       {{"BEGIN"}, {"+250"}, {"@end"}, {"SELECT COUNT(*) FROM Wpis", kLost}, {"COMMIT", kLost}, {"4"}},
       "4"},
  };
  for (const auto& [name, steps, stored] : kCases) {
    SCOPED_TRACE(name);
    const auto session = Company();
    const std::shared_ptr<void> own = session->HoldOwnOperation();
    std::vector<std::shared_ptr<void>> scripts;
    int next = 1000;
    for (const auto& [what, told] : steps) {
      SCOPED_TRACE(what);
      const std::string_view step = what;
      if (step == "@cut") {
        test::CutServerConnections(PQsocket(admin_->get()));
        continue;
      }
      if (step == "@end") {
        EndBusySessions();
        continue;
      }
      const HRESULT code = com::Guarded([&] {
        if (step == "@script") return scripts.push_back(session->HoldUsersWork());
        if (step == "BEGIN") return session->Begin();
        if (step == "COMMIT") return session->Commit();
        if (step == "ROLLBACK") return session->Rollback();
        if (std::isdigit(step[0])) return (void)Insert(*session, std::stoi(what));
        if (step[0] == '+') {
          for (int count = std::stoi(what + 1); count > 0; --count) Insert(*session, next++);
          return;
        }
        session->Execute(base::FromUtf8(what));
      });
      if (*told == '\0') {
        EXPECT_EQ(code, S_OK) << base::ToUtf8(com::ErrorText(code));
      } else {
        EXPECT_TRUE(FAILED(code));
        EXPECT_THAT(base::ToUtf8(com::ErrorText(code)), HasSubstr(told));
      }
    }
    EXPECT_EQ(session->TransactionCount(), 0);
    EXPECT_EQ(Ids(), stored);
  }
}

// Inserts of the same table that wait next to each other go to the server as one statement of their rows,
// each row still counted and confirmed as its own insert; a row that fails there fails the transaction with
// its own error, and nothing of the statement, nor of the transaction, is stored. The rows of a table that
// refers to itself go one by one, so that a row is checked against those stored before it and not against
// those after; and so do rows whose values read the database, so that each sees the rows before it.
TEST_F(PipelineTest, InsertsThatWaitTogetherGoAsOneStatementOfTheirRowsAndFailByTheRowThatFails) {
  // The check that the refused row breaks, by its name.
  constexpr const char* kCheck = "naruszają ograniczenie Dozwolone.";
  constexpr const char* kForeign = "naruszają klucz obcy";
  const struct {
    const char* name;
    // The id that the table refuses, if any.
    int refused;
    const char* told;
  } kCases[] = {
      {"all stored", 0, ""},
      {"a row in the middle refused", 1150, kCheck},
      {"the last row refused", 1299, kCheck},
  };
  for (const auto& [name, refused, told] : kCases) {
    SCOPED_TRACE(name);
    const auto session = Company();
    session->Execute(L"ALTER TABLE Wpis ADD CONSTRAINT Dozwolone CHECK (id <> " + std::to_wstring(refused) +
                     L")");
    const std::shared_ptr<void> own = session->HoldOwnOperation();
    session->Begin();
    const std::int64_t before = postgresql::StatementsSent();
    std::string expected;
    for (int id = 1000; id < 1300; ++id)
      expected += (expected.empty() ? "" : " ") + std::to_string(Insert(*session, id, true)) + ":" +
                  std::to_string(id);
    const HRESULT commit = com::Guarded([&] { session->Commit(); });
    EXPECT_EQ(session->TransactionCount(), 0);
    if (*told == '\0') {
      EXPECT_EQ(commit, S_OK) << base::ToUtf8(com::ErrorText(commit));
      EXPECT_EQ(Stored(), expected);
      // Some ten for the 300 rows, beside the schema's version, the writer lock, the table's identity, its
      // check and the commit, against over 300 one by one.
      EXPECT_LT(postgresql::StatementsSent() - before, 50);
    } else {
      EXPECT_THAT(base::ToUtf8(com::ErrorText(commit)), HasSubstr(told));
      EXPECT_EQ(Stored(), "");
    }
  }

  const auto session = Company();
  session->Execute(L"CREATE TABLE Wezel (id int PRIMARY KEY, rodzic int NULL REFERENCES Wezel (id))");
  const std::shared_ptr<void> own = session->HoldOwnOperation();
  for (const bool parent_first : {false, true}) {
    SCOPED_TRACE(parent_first ? "the parent first" : "the child first");
    session->Begin();
    for (const TextView row : parent_first ? std::vector<TextView>{L"1, NULL", L"2, 1"}
                                           : std::vector<TextView>{L"2, 1", L"1, NULL"}) {
      const std::shared_ptr<void> deferred = session->DeferAnswer();
      session->Execute(L"INSERT Wezel (id, rodzic) VALUES (" + CString(row) + L")");
    }
    const HRESULT commit = com::Guarded([&] { session->Commit(); });
    if (parent_first) {
      EXPECT_EQ(commit, S_OK) << base::ToUtf8(com::ErrorText(commit));
    } else {
      EXPECT_THAT(base::ToUtf8(com::ErrorText(commit)), HasSubstr(kForeign));
    }
    const auto stored = server_->Connect(company_)->Execute(L"SELECT COUNT(*) FROM Wezel")[0].rows;
    EXPECT_EQ(stored->At(0, 0).ToLong(), parent_first ? 2 : 0);
  }

  // Nor do rows whose values read the database, which sees the rows before them.
  session->Begin();
  for (int row = 0; row < 3; ++row) {
    const std::shared_ptr<void> deferred = session->DeferAnswer();
    session->Execute(L"INSERT Wpis (id) VALUES ((SELECT COUNT(*) FROM Wpis) + 500)");
  }
  EXPECT_EQ(com::Guarded([&] { session->Commit(); }), S_OK);
  EXPECT_EQ(Ids(), "500 501 502");
}

// The server lets go of the database's writer lock at a rollback to a savepoint made before the transaction
// took it: the transaction takes it again with its next write, so that no other session writes before it
// ends, and the identities that its inserts count are those that the server gives them.
TEST_F(PipelineTest, ARollbackToASavepointMadeBeforeTheWriterLockTakesItAgain) {
  const auto session = Company();
  const auto other = server_->Connect(session->Database());
  other->Execute(L"SET LOCK_TIMEOUT 0");
  const std::shared_ptr<void> own = session->HoldOwnOperation();
  session->Begin();
  session->Execute(L"SAVE TRANSACTION a");
  session->Execute(L"INSERT Wpis (id) VALUES (1)");
  session->Execute(L"ROLLBACK TRANSACTION a");
  EXPECT_EQ(Insert(*session, 3, true), 1);
  const HRESULT meanwhile = com::Guarded([&] { other->Execute(L"INSERT Wpis (id) VALUES (2)"); });
  EXPECT_THAT(base::ToUtf8(com::ErrorText(meanwhile)), HasSubstr("zajmuje inna sesja"));
  EXPECT_EQ(com::Guarded([&] { session->Commit(); }), S_OK);
  other->Execute(L"INSERT Wpis (id) VALUES (4)");
  EXPECT_EQ(Stored(), "1:3 2:4");
}

// Where the server gives an insert that went with the commit another identity than the one told, the commit
// fails and stores nothing.
TEST_F(PipelineTest, AnIdentityGivenOtherwiseThanToldFailsTheCommitThatItWentWith) {
  const auto session = Company();
  const std::shared_ptr<void> own = session->HoldOwnOperation();
  session->Begin();
  EXPECT_EQ(Insert(*session, 1, true), 1);
  // Not as a session of the program would: past the writer lock.
  postgresql::Link(where_.parsed(), database_).Execute("UPDATE \"tsql:identities\" SET last = last + 10");
  const HRESULT commit = com::Guarded([&] { session->Commit(); });
  EXPECT_THAT(base::ToUtf8(com::ErrorText(commit)), HasSubstr("zapisał inny wiersz"));
  EXPECT_EQ(session->TransactionCount(), 0);
  EXPECT_EQ(Stored(), "");
}

}  // namespace
