#include "platform/postgresql/round_trips.h"

#include <chrono>
#include <functional>

#include "database/company.h"
#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/postgresql/link.h"
#include "tests/platform/postgresql/quiet_relay.h"
#include "tests/support/common/checks.h"
#include "tests/support/postgresql/temp_server.h"
#include "tests/support/postgresql/test_server.h"

namespace {

// What a statement costs on a network is its round trips to the server. The server keeps a statement that
// runs again, and tells a session of a change of the schema as it commits, so that a query asks for the
// schema's version in its own round trip only after such a change.
// The first row that the batch gives, its cells between bars.
std::string FirstRow(tsql::Session& session, TextView batch) {
  const std::vector<tsql::Result> results = session.Execute(batch);
  const tsql::Result& result = results.back();
  std::string row;
  for (std::size_t column = 0; column < result.columns->size(); ++column) {
    const Variant cell = result.rows->At(0, column);
    row += (column > 0 ? "|" : "") + (cell.IsNull() ? std::string("NULL") : base::ToUtf8(cell.ToText()));
  }
  return row;
}

class RoundTripsTest : public testing::Test {
 protected:
  RoundTripsTest() {
    server_->CreateDatabase(L"firma");
    session_ = server_->Connect(L"firma");
    session_->Execute(
        L"CREATE TABLE Konto (id int PRIMARY KEY, nr varchar(20)) "
        L"INSERT Konto VALUES (1, '201'), (2, '202'), (3, '203')");
  }

  // Of the batch, which it runs.
  std::int64_t Cost(TextView batch) {
    const std::int64_t before = postgresql::RoundTrips();
    const std::int64_t statements_before = postgresql::StatementsSent();
    last_ = session_->Execute(batch);
    statements_ = postgresql::StatementsSent() - statements_before;
    return postgresql::RoundTrips() - before;
  }

  test::TempServer where_;
  std::shared_ptr<tsql::Server> server_ = database::OpenServer(where_.location());
  std::shared_ptr<tsql::Session> session_;
  std::vector<tsql::Result> last_;
  // Those that the server ran for the last batch.
  std::int64_t statements_ = 0;
};

TEST_F(RoundTripsTest, AQueryThatRunsAgainTakesOneRoundTripAndSeesAnotherSessionsChangeAtOnce) {
  Cost(L"SELECT * FROM Konto WHERE id = 1");
  EXPECT_EQ(Cost(L"SELECT * FROM Konto WHERE id = 2"), 1);
  EXPECT_EQ(statements_, 1);
  EXPECT_EQ(last_[0].columns->size(), 2u);

  const auto other = server_->Connect(L"firma");
  other->Execute(L"ALTER TABLE Konto ADD opis varchar(10)");
  Cost(L"SELECT * FROM Konto WHERE id = 3");
  ASSERT_EQ(last_[0].columns->size(), 3u);
  EXPECT_EQ(last_[0].rows->At(0, 1).ToText(), L"203");
  EXPECT_EQ(Cost(L"SELECT * FROM Konto WHERE id = 1"), 1);
  EXPECT_EQ(statements_, 1);

  // A view that another session defines anew is read anew, and one that it changes in a transaction only
  // once that commits.
  other->Execute(L"CREATE VIEW Numery AS SELECT nr FROM Konto");
  Cost(L"SELECT * FROM Numery WHERE nr = '201'");
  other->Begin();
  other->Execute(L"ALTER VIEW Numery AS SELECT nr, id FROM Konto");
  Cost(L"SELECT * FROM Numery WHERE nr = '202'");
  EXPECT_EQ(last_[0].columns->size(), 1u);
  other->Commit();
  Cost(L"SELECT * FROM Numery WHERE nr = '203'");
  ASSERT_EQ(last_[0].columns->size(), 2u);
  EXPECT_EQ(last_[0].rows->At(0, 1).ToLong(), 3);
}

// A request binds its first statement for the version that the session last learnt, without asking, since
// the statement's run tells whether another session has changed the schema since. What the request does
// before such a run asks the version, so that nothing runs in a form that another session has just replaced.
TEST_F(RoundTripsTest, ARequestAsksTheVersionOnlyWhereItsFirstStatementCannotTell) {
  const auto other = server_->Connect(L"firma");
  other->Execute(L"CREATE PROC Numer AS RETURN 1");
  other->Execute(L"CREATE FUNCTION dbo.Liczba() RETURNS int AS BEGIN RETURN 1 END");
  other->Execute(L"CREATE VIEW Widok AS SELECT 1 AS n");
  other->Execute(L"CREATE TABLE Wspolna (n int) ON SHARED");
  Cost(L"SELECT nr FROM Konto WHERE id = 1");
  EXPECT_EQ(Cost(L"SELECT id FROM Konto WHERE nr = '202'"), 1);
  EXPECT_EQ(last_[0].rows->At(0, 0).ToLong(), 2);
  const struct {
    const char* what;
    // Another session's change, between two of this session's requests.
    TextView change;
    TextView request;
    std::string row;
  } cases[] = {
      {"procedure run locally", L"ALTER PROC Numer AS RETURN 2", L"DECLARE @n int EXEC @n = Numer SELECT @n",
       "2"},
      {"procedure after a query", L"ALTER PROC Numer AS RETURN 3",
       L"DECLARE @k int SELECT @k = COUNT(*) FROM Konto DECLARE @n int EXEC @n = Numer SELECT @n + @k", "6"},
      {"function run locally", L"ALTER FUNCTION dbo.Liczba() RETURNS int AS BEGIN RETURN 4 END",
       L"SELECT dbo.Liczba()", "4"},
      {"function in an assignment", L"ALTER FUNCTION dbo.Liczba() RETURNS int AS BEGIN RETURN 6 END",
       L"DECLARE @n int SET @n = dbo.Liczba() SELECT @n", "6"},
      {"function in a query", L"ALTER FUNCTION dbo.Liczba() RETURNS int AS BEGIN RETURN 5 END",
       L"SELECT dbo.Liczba() + id FROM Konto WHERE id = 1", "6"},
      {"function in a condition", L"ALTER FUNCTION dbo.Liczba() RETURNS int AS BEGIN RETURN 7 END",
       L"IF dbo.Liczba() = 7 SELECT 'nowa' ELSE SELECT 'stara'", "nowa"},
      {"view read into a table variable", L"ALTER VIEW Widok AS SELECT 2 AS n",
       L"DECLARE @t TABLE (n int) INSERT @t SELECT n FROM Widok SELECT n FROM @t", "2"},
      {"view read into a shared table", L"ALTER VIEW Widok AS SELECT 3 AS n",
       L"INSERT Wspolna SELECT n FROM Widok SELECT MAX(n) FROM Wspolna", "3"},
      {"table made", L"CREATE TABLE Nowa (id int) INSERT Nowa VALUES (7)", L"SELECT id FROM Nowa", "7"},
      {"column added", L"ALTER TABLE Konto ADD opis varchar(10) UPDATE Konto SET opis = 'x'",
       L"SELECT * FROM Konto WHERE id = 3", "3|203|x"},
      {"table gone", L"DROP TABLE Nowa CREATE TABLE Nowa (nr int) INSERT Nowa VALUES (8)",
       L"SELECT nr FROM Nowa", "8"},
      {"change of a table made anew", L"DROP TABLE Nowa CREATE TABLE Nowa (id int, nr int)",
       L"INSERT Nowa VALUES (9, 9) SELECT COUNT(*) FROM Nowa", "1"},
  };
  for (const auto& [what, change, request, row] : cases) {
    // The session knows the version from its last answer.
    Cost(L"SELECT COUNT(*) FROM Konto WHERE id > 0");
    other->Execute(change);
    EXPECT_EQ(FirstRow(*session_, request), row) << what;
  }
}

// A change outside a transaction goes after a check of the version in its own round trip, which fails where
// another session has changed the schema, and the server then skips the change; a change that fails itself is
// told as before.
TEST_F(RoundTripsTest, AChangeOutsideATransactionTakesOneRoundTrip) {
  session_->Execute(L"CREATE TABLE Wspolna (n int) ON SHARED");
  Cost(L"SELECT COUNT(*) FROM Konto");
  EXPECT_EQ(Cost(L"INSERT Wspolna VALUES (1)"), 1);
  EXPECT_EQ(Cost(L"UPDATE Wspolna SET n = 2"), 1);
  const HRESULT code = com::Guarded([&] { Cost(L"UPDATE Wspolna SET n = 1 / (n - 2)"); });
  EXPECT_TRUE(FAILED(code));
  EXPECT_THAT(base::ToUtf8(com::ErrorText(code)), testing::Not(testing::HasSubstr("Struktura bazy danych")));
  EXPECT_EQ(FirstRow(*session_, L"SELECT COUNT(*), MAX(n) FROM Wspolna"), "1|2");
}

// A new session knows the objects that its first request binds against as it begins, and has the wait limit
// that a session has unless told otherwise, which a session told another one still gets.
TEST_F(RoundTripsTest, ANewSessionsFirstRequestAsksNothingBeforeItsStatement) {
  const auto other = server_->Connect(L"firma");
  const std::int64_t before = postgresql::RoundTrips();
  EXPECT_EQ(FirstRow(*other, L"SELECT nr FROM Konto WHERE id = 1"), "201");
  EXPECT_EQ(postgresql::RoundTrips() - before, 1);

  other->SetCommandTimeout(std::chrono::milliseconds(250));
  session_->Begin();
  session_->Execute(L"UPDATE Konto SET nr = '211' WHERE id = 1");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(FAILED(com::Guarded([&] { other->Execute(L"UPDATE Konto SET nr = '221' WHERE id = 1"); })));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  session_->Rollback();
}

TEST_F(RoundTripsTest, AQueryThatFailsOnTheServerIsRaisedAndTheNextOneWorks) {
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(FAILED(com::Guarded([&] { Cost(L"SELECT 1 / (id - 1) FROM Konto WHERE nr = '201'"); })));
    Cost(L"SELECT nr FROM Konto WHERE id = 2");
    EXPECT_EQ(last_[0].rows->At(0, 0).ToText(), L"202");
  }
}

TEST_F(RoundTripsTest, AChangeInATransactionTakesOneRoundTripAndAFailedOneTakesBackOnlyItself) {
  session_->Begin();
  Cost(L"INSERT Konto VALUES (4, '204')");
  EXPECT_EQ(Cost(L"INSERT Konto VALUES (5, '205')"), 1);
  EXPECT_TRUE(FAILED(com::Guarded([&] { Cost(L"INSERT Konto VALUES (6, '206'), (5, '205')"); })));
  EXPECT_EQ(Cost(L"INSERT Konto VALUES (7, '207')"), 1);
  session_->Commit();
  Cost(L"SELECT COUNT(*), MAX(nr) FROM Konto");
  EXPECT_EQ(last_[0].rows->At(0, 0).ToLong(), 6);
  EXPECT_EQ(last_[0].rows->At(0, 1).ToText(), L"207");
}

// In a transaction that holds the writer lock nobody else changes the schema, so the catalogue is read once
// for all the names that the transaction binds, and a change of the schema sends its statements together.
TEST_F(RoundTripsTest, EachChangeOfTheSchemaInATransactionTakesOneRoundTrip) {
  session_->Begin();
  Cost(L"INSERT Konto VALUES (4, '204')");
  // The first reads the catalogue.
  const struct {
    TextView batch;
    std::int64_t round_trips;
  } cases[] = {
      {L"CREATE TABLE Obrot (id int IDENTITY PRIMARY KEY, konto int NOT NULL REFERENCES Konto (id), "
       L"kwota money NOT NULL CHECK (kwota > 0), opis varchar(20) UNIQUE)",
       2},
      {L"CREATE TABLE Zapis (id int PRIMARY KEY, obrot int REFERENCES Obrot (id))", 1},
      {L"CREATE PROC Obroty AS SELECT COUNT(*) FROM Obrot o JOIN Konto k ON k.id = o.konto", 1},
      {L"CREATE VIEW Wszystko AS SELECT k.nr, o.kwota FROM Konto k JOIN Obrot o ON o.konto = k.id", 1},
      {L"INSERT Obrot (konto, kwota, opis) SELECT id, 1, nr FROM Konto", 1},
      {L"CREATE INDEX IX_Obrot ON Obrot (konto, kwota DESC)", 1},
      // A private table with an identity is made by a script of several statements.
      {L"CREATE TABLE #Zmiany (id int IDENTITY(5, 1), konto int UNIQUE) INSERT #Zmiany (konto) SELECT id "
       L"FROM Konto",
       5},
  };
  for (const auto& [batch, round_trips] : cases) EXPECT_EQ(Cost(batch), round_trips) << base::ToUtf8(batch);
  session_->Commit();
  Cost(L"SELECT COUNT(*) FROM Wszystko");
  EXPECT_EQ(last_[0].rows->At(0, 0).ToLong(), 4);
  Cost(L"SELECT MAX(id) FROM #Zmiany");
  EXPECT_EQ(last_[0].rows->At(0, 0).ToLong(), 8);
  // The server, asked to make an index that is there, refuses it as the layer does.
  try {
    Cost(L"CREATE INDEX IX_Obrot ON Obrot (kwota)");
    ADD_FAILURE() << "An index was made twice.";
  } catch (const tsql::Error& error) {
    EXPECT_EQ(error.ErrorMessage(), L"Tabela 'Obrot' ma już indeks 'IX_Obrot'.");
  }
}

// A script of one's own that makes a schema in one transaction sends its changes together, with the next
// statement that needs an answer; a failure among them, which only the server finds, fails the transaction
// whole, also what went before it, and its commit.
TEST_F(RoundTripsTest, ChangesOfTheSchemaThatASessionBatchesGoTogetherAndAFailureAmongThemFailsAll) {
  const auto other = server_->Connect(L"firma");
  const TextView changes[] = {
      L"CREATE TABLE Obrot (id int IDENTITY PRIMARY KEY, konto int NOT NULL REFERENCES Konto (id))",
      L"CREATE TABLE Zapis (id int PRIMARY KEY, obrot int REFERENCES Obrot (id), opis varchar(20) UNIQUE)",
      L"CREATE INDEX IX_Zapis ON Zapis (obrot, id DESC)",
      L"CREATE PROC Obroty AS SELECT COUNT(*) FROM Obrot o JOIN Zapis z ON z.obrot = o.id",
      L"CREATE VIEW Zapisy AS SELECT z.opis, o.konto FROM Zapis z JOIN Obrot o ON o.id = z.obrot",
  };
  {
    session_->Begin();
    const std::shared_ptr<void> together = session_->BatchSchemaChanges();
    Cost(L"INSERT Konto VALUES (4, '204')");
    std::int64_t round_trips = 0;
    for (const TextView change : changes) round_trips += Cost(change);
    // The first reads the catalogue.
    EXPECT_EQ(round_trips, 1);
    // Before the statement that needs them, in a round trip of their own.
    EXPECT_EQ(Cost(L"INSERT Obrot (konto) SELECT id FROM Konto INSERT Zapis SELECT id, id, 'z' + "
                   L"CAST(id AS varchar(5)) FROM Obrot"),
              3);
    session_->Commit();
  }
  EXPECT_EQ(FirstRow(*other, L"EXEC Obroty"), "4");
  EXPECT_EQ(FirstRow(*other, L"SELECT COUNT(*) FROM Zapisy WHERE konto = 4"), "1");
  EXPECT_RAISES(other->Execute(L"CREATE INDEX IX_Zapis ON Zapis (opis)"), DB_E_ERRORSINCOMMAND);

  // The server's own table, of which the catalogue knows nothing.
  const TextView failing[] = {L"CREATE TABLE Dziennik (id int)", L"CREATE INDEX IX_Dziennik ON Dziennik (id)",
                              L"CREATE TABLE [tsql:schema] (id int)"};
  for (const bool commits_at_once : {false, true}) {
    session_->Begin();
    const std::shared_ptr<void> together = session_->BatchSchemaChanges();
    Cost(L"INSERT Konto VALUES (8, '208')");
    for (const TextView change : failing) Cost(change);
    if (!commits_at_once) {
      EXPECT_TRUE(FAILED(com::Guarded([&] { Cost(L"INSERT Konto VALUES (9, '209')"); })));
      EXPECT_TRUE(FAILED(com::Guarded([&] { Cost(L"SELECT COUNT(*) FROM Konto"); })));
    }
    EXPECT_TRUE(FAILED(com::Guarded([&] { session_->Commit(); })));
    if (session_->TransactionCount() > 0) session_->Rollback();
    EXPECT_EQ(FirstRow(*other, L"SELECT COUNT(*), MAX(id) FROM Konto"), "4|4") << commits_at_once;
    EXPECT_EQ(FirstRow(*other, L"SELECT OBJECT_ID('Dziennik')"), "NULL") << commits_at_once;
  }
  // The session goes on.
  EXPECT_EQ(FirstRow(*session_, L"INSERT Konto VALUES (5, '205') SELECT COUNT(*) FROM Konto"), "5");
}

// Objects made by two sessions in turn, new and replaced, each have an id of their own, which OBJECT_ID
// gives.
TEST_F(RoundTripsTest, ObjectsMadeInTurnByTwoSessionsHaveIdsOfTheirOwn) {
  const auto other = server_->Connect(L"firma");
  const TextView names[] = {L"a1", L"b1", L"a2", L"b2"};
  session_->Execute(L"CREATE PROC a1 AS RETURN 1");
  other->Execute(L"CREATE PROC b1 AS RETURN 1");
  session_->Execute(L"ALTER PROC b1 AS RETURN 2");
  session_->Begin();
  session_->Execute(L"CREATE PROC a2 AS RETURN 1");
  session_->Commit();
  other->Execute(L"CREATE TABLE b2 (id int)");
  Cost(
      L"SELECT COUNT(DISTINCT id), COUNT(*) FROM sysobjects WHERE name IN ('a1', 'b1', 'a2', 'b2', 'Konto')");
  EXPECT_EQ(last_[0].rows->At(0, 0).ToLong(), 5);
  EXPECT_EQ(last_[0].rows->At(0, 1).ToLong(), 5);
  for (const TextView name : names) {
    Cost(base::Format(L"SELECT OBJECT_ID('%1$ls') - id FROM sysobjects WHERE name = '%1$ls'", name));
    EXPECT_EQ(last_[0].rows->At(0, 0).ToLong(), 0) << base::ToUtf8(name);
  }
}

// What a workstation waits for before its first statement: nothing for the server, whose first use of the
// location goes with the first statement there, as the session's number, and the company's database asked
// for together with what the session's first request asks.
TEST_F(RoundTripsTest, AServerAndASessionAreReachedInFewRoundTrips) {
  const struct {
    const char* what;
    std::function<void()> open;
    std::int64_t round_trips;
  } cases[] = {
      {"server", [&] { database::OpenServer(where_.location()); }, 0},
      {"session", [&] { server_->Connect(L"firma"); }, 3},
  };
  for (const auto& [what, open, round_trips] : cases) {
    const std::int64_t before = postgresql::RoundTrips();
    open();
    EXPECT_EQ(postgresql::RoundTrips() - before, round_trips) << what;
  }
  // A session by a name whose case is another has the database's own name.
  EXPECT_EQ(FirstRow(*server_->Connect(L"FIRMA"), L"SELECT DB_NAME()"), "firma");
  EXPECT_TRUE(FAILED(com::Guarded([&] { server_->Connect(L"firma2"); })));
}

// A statement of shared tables alone, whose change is seen at once and outlasts a rollback, runs on the
// session's own connection while that has nothing open, and on a second one only in a transaction.
TEST_F(RoundTripsTest, SharedTablesTakeASecondConnectionOnlyWhileTheSessionHasATransactionOpen) {
  // Made by another session, which stays, so that this one has no second connection yet.
  const std::shared_ptr<tsql::Session> maker = server_->Connect(L"firma");
  maker->Execute(L"CREATE TABLE Blokada (id int PRIMARY KEY) ON [SHARED]");
  postgresql::Link observer(where_.parsed(), "postgres");
  const auto connections = [&] {
    return *observer.Execute("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = $1",
                             {where_.parsed().prefix + ".firma"})[0][0];
  };
  const std::string alone = connections();
  session_->Execute(L"SELECT COUNT(*) FROM Blokada");
  EXPECT_EQ(Cost(L"INSERT Blokada VALUES (1)"), 1);
  EXPECT_EQ(Cost(L"SELECT COUNT(*) FROM Blokada"), 1);
  EXPECT_EQ(connections(), alone);
  session_->Execute(L"BEGIN TRAN INSERT Blokada VALUES (2) INSERT Konto VALUES (4, '204') ROLLBACK");
  EXPECT_EQ(std::stoi(connections()), std::stoi(alone) + 1);
  EXPECT_EQ(FirstRow(*session_, L"SELECT COUNT(*), (SELECT COUNT(*) FROM Konto) FROM Blokada"), "2|3");
}

// On the session's own connection a statement of shared tables waits for a row that another session holds
// as long as the session waits for any lock, and then fails as any wait that ran out does.
TEST_F(RoundTripsTest, ASharedRowThatAnotherSessionHoldsIsWaitedForWithinTheSessionsLimit) {
  session_->Execute(L"CREATE TABLE Blokada (id int PRIMARY KEY) ON [SHARED]");
  session_->Execute(L"INSERT Blokada VALUES (1)");
  postgresql::Link holder(where_.parsed(), where_.parsed().prefix + ".firma");
  const std::string table = *holder.Execute(
      "SELECT format('%I.%I', schemaname, tablename) FROM pg_tables WHERE lower(tablename) = 'blokada'",
      {})[0][0];
  holder.Execute("BEGIN", {});
  holder.Execute("UPDATE " + table + " SET id = id", {});
  session_->Execute(L"SET LOCK_TIMEOUT 100");
  const auto start = std::chrono::steady_clock::now();
  const HRESULT waited = com::Guarded([&] { session_->Execute(L"DELETE FROM Blokada WHERE id = 1"); });
  // Not for the default limit of the commands, half a minute.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(waited, DB_E_TIMEOUT);
  EXPECT_NE(base::ToUtf8(com::ErrorText(waited)).find("zajmuje inna sesja"), std::string::npos)
      << base::ToUtf8(com::ErrorText(waited));
  holder.Execute("ROLLBACK", {});
  session_->Execute(L"DELETE FROM Blokada WHERE id = 1");
  EXPECT_EQ(FirstRow(*session_, L"SELECT COUNT(*) FROM Blokada"), "0");
}

// A workstation that opens a company checks it in the session that it then works in: the session's number
// with the first use of the location, the session's own round trip, the check and the query. A company that
// the server opens by its name is whole, so it is checked without the installation lock, and opens while
// another process makes a company.
TEST_F(RoundTripsTest, AnExistingCompanyAndItsFirstSessionAreOpenedInFewRoundTrips) {
  using namespace std::chrono_literals;
  database::OpenCompany(where_.location(), L"nowa");
  const std::shared_ptr<const void> installing =
      database::OpenServer(where_.location())->LockInstallation(0ms);
  const std::int64_t before = postgresql::RoundTrips();
  const auto server = database::OpenCompany(where_.location(), L"nowa");
  EXPECT_EQ(FirstRow(*server->Connect(L"nowa"), L"SELECT DB_NAME()"), "nowa");
  EXPECT_EQ(postgresql::RoundTrips() - before, 4);
}

// The first start makes a company's schema and first rows in one transaction, its tables, procedures and
// indexes sent together rather than each in a round trip of its own.
TEST_F(RoundTripsTest, AFirstStartMakesACompanyInFewRoundTrips) {
  const std::int64_t before = postgresql::RoundTrips();
  const auto server = database::OpenCompany(where_.location(), L"nowa");
  EXPECT_LE(postgresql::RoundTrips() - before, 130);
  EXPECT_EQ(FirstRow(*server->Connect(L"nowa"),
                     L"SELECT CAST(Complete AS int), (SELECT COUNT(*) FROM sysobjects WHERE name = "
                     L"'spFlaguj') FROM SchemaVersion"),
            "1|1");
}

// Asked to encrypt a connection, a server that refuses costs the connection a round trip, so a process
// that was refused once does not ask that location's server again; one whose location says how to encrypt
// asks as it says.
TEST(ConnectionCostTest, AServerThatRefusedToEncryptIsNotAskedAgain) {
  const test::TempServer where;
  test::QuietRelay relay(test::ClusterSocket());
  if (!relay.ready()) GTEST_SKIP() << "Only a user who may make a network of his own can run this test.";
  const auto encryption = [](const postgresql::Link& link) {
    std::string mode;
    PQconninfoOption* const options = PQconninfo(link.get());
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
      if (std::string_view(option->keyword) == "sslmode") mode = option->val;
    }
    PQconninfoFree(options);
    return mode;
  };
  const struct {
    TextView settings;
    const char* then;
  } cases[] = {{L"", "disable"}, {L"&sslmode=prefer", "prefer"}};
  for (const auto& [settings, then] : cases) {
    const postgresql::Location location = *postgresql::ParseLocation(
        base::Format(L"postgresql://127.0.0.1:%d/%ls?user=kalvero%ls", relay.port(),
                     base::FromUtf8(where.parsed().prefix), settings));
    const postgresql::Link first(location, "postgres");
    EXPECT_EQ(encryption(first), "prefer");
    EXPECT_FALSE(PQsslInUse(first.get()));
    const postgresql::Link next(location, "postgres");
    EXPECT_EQ(encryption(next), then) << base::ToUtf8(settings);
  }
}

// A connection keeps so many statements at most; the next one that it has not kept makes the server let go
// of them all first, in the pipeline that it goes in, also among statements that wait for their answers: each
// still gives its own answer, the link goes on, and one kept before is prepared again.
TEST(KeptStatementsTest, AStatementBeyondThoseThatALinkKeepsLetsGoOfThemAndGoesOn) {
  const test::TempServer where;
  postgresql::Link link(where.parsed(), "postgres");
  const auto query = [](int value) { return "SELECT " + std::to_string(value) + "::int"; };
  const auto answer = [](const PGresult* result) { return std::atoi(PQgetvalue(result, 0, 0)); };
  constexpr int kAlone = 1'200;
  for (int value = 0; value < kAlone; ++value) {
    const HRESULT hr = com::Guarded([&] { EXPECT_EQ(answer(link.SendKept(query(value), {}).get()), value); });
    ASSERT_EQ(hr, S_OK) << value << " " << base::ToUtf8(com::ErrorText(hr));
  }
  // The first of them was let go of, and is prepared again.
  EXPECT_EQ(answer(link.SendKept(query(0), {}).get()), 0);
  // So many wait that the limit falls among them, and some go ahead of the round trip that reads them.
  std::vector<int> answered;
  for (int value = kAlone; value < kAlone + 900; ++value) {
    link.DeferKept(
        query(value), {}, [&](const PGresult* result, int, int) { answered.push_back(answer(result)); },
        [](const tsql::Error& error) { ADD_FAILURE() << base::ToUtf8(error.Description()); });
  }
  EXPECT_EQ(com::Guarded([&] { link.SendDeferred(); }), S_OK);
  ASSERT_EQ(answered.size(), 900u);
  for (int i = 0; i < 900; ++i) EXPECT_EQ(answered[i], kAlone + i);
  EXPECT_EQ(*link.Execute("SELECT 5")[0][0], "5");
}

}  // namespace
