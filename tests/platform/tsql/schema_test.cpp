#include "platform/postgresql/round_trips.h"
#include "platform/sqlite/handle.h"
#include "tests/platform/tsql/database_fixture.h"

namespace {

class SchemaTest : public test::DatabaseTest {
 protected:
  SchemaTest() {
    Run(LR"(
      CREATE TABLE Ojciec (id int PRIMARY KEY, kod varchar(3) NULL UNIQUE,
                           ile int NOT NULL DEFAULT 1 CONSTRAINT CK_Ile CHECK (ile * 2 > 0))
      CREATE TABLE Syn (id int IDENTITY(100, 1) PRIMARY KEY, ojciec int REFERENCES OJCIEC ON DELETE CASCADE,
                        kod varchar(3) REFERENCES Ojciec (KOD), glowny bit NOT NULL DEFAULT 0)
      CREATE UNIQUE INDEX Glowny ON Syn (ojciec) WHERE glowny = 1
      INSERT Ojciec (id, kod) VALUES (1, 'ą'), (2, NULL))");
  }
};

TEST_F(SchemaTest, ConstraintsHoldInEverySession) {
  session_ = Connect();
  Expect({
      {L"INSERT Ojciec (id, kod) VALUES (1, 'x')", "!command"},
      {L"INSERT Ojciec (id, kod) VALUES (3, 'Ą ')", "!command"},
      {L"INSERT Ojciec (id, kod) VALUES (3, NULL)", "!command"},
      {L"INSERT Ojciec (kod) VALUES ('x')", "!integrity"},
      {L"INSERT Ojciec VALUES (3, 'x', 0)", "!integrity"},
      {L"INSERT Ojciec VALUES (3, 'abcd', 1)", "!overflow"},
      {L"INSERT Ojciec VALUES (3, 'x')", "!command"},
      {L"UPDATE Ojciec SET ile = NULL", "!integrity"},
      {L"UPDATE Ojciec SET id = NULL WHERE id = 2", "!integrity"},
      {L"INSERT Syn (ojciec) VALUES (9)", "!integrity"},
      {L"INSERT Syn VALUES (2, 'Ą', -1), (2, NULL, 0), (2, NULL, 0) SELECT @@IDENTITY", "102"},
      {L"UPDATE Syn SET glowny = 1 WHERE id = 101", "!command"},
      {L"DELETE Ojciec WHERE id = 1", "!integrity"},
      {L"DROP TABLE Ojciec", "!integrity"},
      {L"TRUNCATE TABLE Ojciec", "!integrity"},
      {L"DELETE Ojciec WHERE id = 2 SELECT @@ROWCOUNT, COUNT(*) FROM Syn", "1,0"},
  });
}

TEST_F(SchemaTest, IdentityNeverComesBack) {
  Expect({
      {L"INSERT Syn DEFAULT VALUES DELETE Syn INSERT Syn DEFAULT VALUES SELECT id FROM Syn", "101"},
      {L"INSERT Syn (id) VALUES (5)", "!command"},
      {L"SET IDENTITY_INSERT Syn ON INSERT Syn (id) VALUES (500) SET IDENTITY_INSERT Syn OFF", ""},
      {L"INSERT Syn (id) VALUES (5)", "!command"},
      {L"INSERT Syn DEFAULT VALUES SELECT SCOPE_IDENTITY()", "501"},
      {L"TRUNCATE TABLE Syn INSERT Syn DEFAULT VALUES SELECT id FROM Syn", "100"},
  });
}

// What a rolled-back transaction or a failed statement took is given again, on either engine.
TEST_F(SchemaTest, ARollbackTakesItsIdentitiesBack) {
  Expect({
      {L"BEGIN TRAN INSERT Syn DEFAULT VALUES INSERT Syn DEFAULT VALUES ROLLBACK", ""},
      {L"INSERT Syn (ojciec) VALUES (1), (9)", "!integrity"},
      {L"BEGIN TRAN SAVE TRAN s INSERT Syn DEFAULT VALUES ROLLBACK TRAN s COMMIT", ""},
      {L"INSERT Syn DEFAULT VALUES SELECT id FROM Syn", "100"},
  });
}

TEST_F(SchemaTest, AltersATableOnlyIfItsRowsAllow) {
  Expect({
      {L"ALTER TABLE Ojciec ADD a int NOT NULL", "!integrity"},
      {L"ALTER TABLE Ojciec ADD a int, CHECK (id > 1)", "!integrity"},
      {L"ALTER TABLE Ojciec ADD FOREIGN KEY (ile) REFERENCES Syn", "!integrity"},
      {L"ALTER TABLE Ojciec ADD UNIQUE (ile)", "!command"},
      {L"ALTER TABLE Ojciec ADD a money NOT NULL DEFAULT 2, b int NULL REFERENCES Syn, CHECK (a < 5) "
       L"SELECT * FROM Ojciec ORDER BY id",
       "1,ą,1,2.0000,NULL;2,NULL,1,2.0000,NULL"},
  });
  session_ = Connect();
  Expect({
      {L"UPDATE Ojciec SET a = 5", "!integrity"},
      {L"UPDATE Ojciec SET b = 5", "!integrity"},
      {L"CREATE TABLE N (a int NOT NULL) INSERT N VALUES (7) ALTER TABLE N ADD PRIMARY KEY (a) "
       L"ALTER TABLE N ADD b int SELECT * FROM N",
       "7,NULL"},
      {L"INSERT N VALUES (7, 1)", "!command"},
  });
}

TEST_F(SchemaTest, RefusesUnsoundDefinitions) {
  Expect({
      {L"CREATE TABLE SYN (a int)", "!command"},
      {L"CREATE TABLE X (a int, A int)", "!command"},
      {L"CREATE TABLE X (a TBrak)", "!command"},
      {L"CREATE TABLE X (a int REFERENCES Brak)", "!no table"},
      {L"CREATE TABLE X (a varchar(3) REFERENCES Syn)", "!command"},
      {L"CREATE TABLE X (a int REFERENCES Ojciec (ile))", "!command"},
      {L"CREATE VIEW X AS SELECT brak FROM Syn", "!command"},
      {L"CREATE INDEX glowny ON Syn (kod)", "!command"},
      {L"SELECT 1 / 0 AS a INTO X", "!command"},
      {L"SELECT OBJECT_ID('X'), OBJECT_ID('Syn', 'P'), SIGN(OBJECT_ID(N'[dbo].[syn]', 'U'))", "NULL,NULL,1"},
  });
}

TEST_F(SchemaTest, TemporaryTablesArePrivateAndCanBeMadeAnew) {
  const CString anew = L"IF object_id('tempdb..#t') IS NOT NULL DROP TABLE #t CREATE TABLE #t ";
  Run(anew + L"(a int NOT NULL) INSERT #t VALUES (1)");
  EXPECT_EQ(Answer(L"SELECT * FROM #t"), "1");
  EXPECT_EQ(test::Answer(*Connect(), L"SELECT * FROM #t"), "!no table");
  Run(anew + L"(b bit, c money) INSERT #t VALUES (1, 2)");
  Expect({
      {L"SELECT * FROM #t", "true,2.0000"},
      {L"select id, kod into ##_x_1 from Ojciec where 1 = 0; INSERT ##_x_1 VALUES (1, 'abcd')", "!overflow"},
  });
}

TEST_F(SchemaTest, AnIdentityStopsAtTheEndOfItsType) {
  Expect({
      {L"CREATE TABLE X (id tinyint IDENTITY(255, 1), a int) INSERT X VALUES (1) SELECT id FROM X", "255"},
      {L"INSERT X VALUES (2)", "!overflow"},
  });
}

TEST_F(SchemaTest, ARollbackUndoesDefinitions) {
  Run(L"BEGIN TRAN CREATE TABLE X (a int) CREATE TABLE #y (a int) DROP TABLE Syn\nGO\nCREATE PROC p AS "
      L"SELECT 1");
  Expect({
      {L"SELECT * FROM X, #y", ""},
      {L"ROLLBACK", ""},
      {L"SELECT * FROM X, #y", "!no table"},
      {L"SELECT OBJECT_ID('p'), OBJECT_ID('#y'), COUNT(*) FROM Syn", "NULL,NULL,0"},
  });
}

TEST_F(SchemaTest, AViewWithoutTablesFollowsAnotherSessionsChange) {
  Run(L"CREATE VIEW v AS SELECT 23 stawka");
  EXPECT_EQ(Answer(L"SELECT * FROM v"), "23");
  Connect()->Execute(L"ALTER VIEW v AS SELECT 8 stawka");
  EXPECT_EQ(Answer(L"SELECT * FROM v"), "8");
}

TEST_F(SchemaTest, CachedPlansFollowAnotherSessionsChanges) {
  Run(L"CREATE PROC p AS RETURN 1\nGO\nCREATE VIEW v AS SELECT id FROM Ojciec");
  const auto other = Connect();
  const TextView batches[] = {L"DECLARE @r int EXEC @r = p SELECT @r", L"SELECT MIN(id) FROM v",
                              L"SELECT * FROM Ojciec WHERE id = 1"};
  const TextView changes[] = {L"ALTER PROC p AS RETURN 2",
                              L"CREATE OR ALTER VIEW v AS SELECT -id id FROM Ojciec",
                              L"ALTER TABLE Ojciec ADD x int"};
  const char* const answers[] = {"2", "-2", "1,ą,1,NULL"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(Answer(batches[i]), answers[i]);
    other->Execute(changes[i]);
    EXPECT_EQ(Answer(batches[i]), answers[i]);
  }
}

// What was read of a table's columns may be used again without a statement, where the session has learnt of
// other sessions' changes first: also in a transaction that has asked of the schema, but has read no table
// yet, which would keep them from changing one until it ends.
TEST_F(SchemaTest, LearnsOfAnotherSessionsChangesWithoutAStatement) {
  const auto other = Connect();
  const auto generation = [&] {
    session_->LearnSchemaChanges();
    return session_->SchemaGeneration();
  };
  for (const bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction);
    if (in_transaction) Run(L"BEGIN TRAN SELECT 'bez tabel'");
    const std::uint64_t before = generation();
    EXPECT_EQ(generation(), before);
    other->Execute(in_transaction ? L"ALTER TABLE Syn ADD x int" : L"ALTER TABLE Ojciec ADD x int");
    EXPECT_GT(generation(), before);
  }
  Run(L"COMMIT");
}

// A transaction that has read a table keeps every other session from changing the schema, so the version
// that it read there is kept; what the session itself changes, and takes back to a savepoint, is still
// learnt.
TEST_F(SchemaTest, ATransactionThatHoldsTheSchemaLearnsOfItsOwnChangesAndOfTheirRollback) {
  const auto generation = [&] {
    session_->LearnSchemaChanges();
    return session_->SchemaGeneration();
  };
  const auto sent = [] { return sqlite::StatementsRun() + postgresql::StatementsSent(); };
  Run(L"BEGIN TRAN SELECT COUNT(*) FROM Ojciec");
  const std::uint64_t before = generation();
  const std::int64_t sent_before = sent();
  EXPECT_EQ(generation(), before);
  EXPECT_EQ(sent(), sent_before);
  Run(L"SAVE TRAN s ALTER TABLE Ojciec ADD y int");
  const std::uint64_t altered = generation();
  EXPECT_GT(altered, before);
  Expect({{L"SELECT COUNT(y) FROM Ojciec", "0"}});
  Run(L"ROLLBACK TRAN s");
  EXPECT_GT(generation(), altered);
  Expect({{L"SELECT COUNT(y) FROM Ojciec", "!command"}, {L"COMMIT SELECT @@TRANCOUNT", "0"}});
}

// A temporary table's name may give a schema or leave its parts out: the server ignores them. A view's
// rows are changed in its table, and a change named to the view is refused by its name.
TEST_F(SchemaTest, TemporaryTablesIgnoreTheirSchemaAndViewsAreNotWritten) {
  Expect({
      {L"CREATE TABLE nieznany.#a (x int) INSERT #a VALUES (1) SELECT x FROM dbo.#a", "1"},
      {L"CREATE TABLE .#b (x int) INSERT ..#b VALUES (2) SELECT x FROM #b", "2"},
      {L"CREATE TABLE ..#c (x int) SELECT COUNT(*) FROM .#c", "0"},
      {L"CREATE TABLE nieznany.t (x int)", "!command"},
  });
  Run(L"CREATE TABLE t (a int)\nGO\nCREATE VIEW v AS SELECT a FROM t");
  for (const wchar_t* change :
       {L"UPDATE v SET a = 100 FROM v AS x WHERE x.a = 2", L"DELETE FROM v", L"INSERT INTO v VALUES (1)",
        L"UPDATE x SET a = 100 FROM v AS x WHERE x.a = 2", L"DELETE x FROM t JOIN v AS x ON x.a = t.a"}) {
    EXPECT_EQ(Failure(change).Description(), L"'v' jest widokiem; zmień dane w tabeli, z której czyta.")
        << change;
  }
}

}  // namespace
