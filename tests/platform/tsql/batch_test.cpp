#include "platform/base/encoding.h"
#include "tests/platform/tsql/database_fixture.h"

namespace {

using testing::HasSubstr;
using tsql::Direction;
using tsql::Parameter;
using tsql::TypeKind;

CString Repeated(TextView text, int count) {
  CString result;
  while (count-- > 0) result += text;
  return result;
}

class BatchTest : public test::DatabaseTest {
 protected:
  BatchTest() {
    Run(LR"(
CREATE TYPE TKonto FROM varchar(5)
CREATE TABLE T (id int PRIMARY KEY, nr TKonto)
INSERT T VALUES (1, 'a'), (2, 'b'), (3, 'c')
GO
CREATE PROCEDURE spDodaj @nr TKonto, @krok int = 1, @id int = NULL OUTPUT AS
  SELECT @id = MAX(id) + @krok FROM T
  INSERT T VALUES (@id, @nr)
  RETURN 7
GO
CREATE FUNCTION dbo.fnSilnia (@n int) RETURNS bigint AS BEGIN
  IF @n <= 1 RETURN 1
  RETURN (SELECT @n * dbo.fnSilnia(@n - 1) FROM T WHERE id = 1)
END
GO
CREATE FUNCTION fnOd (@id int) RETURNS TABLE AS RETURN (SELECT nr FROM T WHERE id >= @id)
GO
CREATE FUNCTION fnLiczby (@n int) RETURNS @wynik TABLE (n int) AS BEGIN
  WHILE @n > 0 BEGIN INSERT @wynik VALUES (@n) SET @n -= 1 END
  RETURN
END
GO
CREATE FUNCTION fnSuma (@n int) RETURNS int AS BEGIN RETURN (SELECT SUM(n) FROM fnLiczby(@n)) END
GO
CREATE VIEW vT (numer) AS SELECT nr FROM T WHERE id < 3)");
  }
};

TEST_F(BatchTest, ControlsTheFlow) {
  Expect({
      {L"declare @i AS int, @s varchar(9) = '' set @i = 0 while 1 = 1 begin set @i = @i + 1 if @i = 2 "
       L"continue "
       L"else if @i > 4 break; set @s += cast(@i as char(1)) end select @s return select 'no'",
       "134"},
      {L"IF EXISTS (SELECT * FROM T WHERE nr = 'B') SELECT 1 ELSE SELECT * FROM Brak", "1"},
      {L"IF NULL = 1 SELECT 1 /* a /* nested */ comment */ ELSE SELECT 0 -- end", "0"},
      {L"DECLARE @s TKonto = '>' SELECT @s = @s + nr FROM T ORDER BY id DESC SELECT @s, @@ROWCOUNT",
       ">cba,3"},
      {L"DECLARE @a int = 5, @b int SELECT @a = id FROM T WHERE 1 = 0 SELECT @a = @a + 1, @b = @a SELECT @b",
       "6"},
      {L"DECLARE @t TABLE (n int IDENTITY, v int DEFAULT 4) INSERT @t DEFAULT VALUES SELECT * FROM @t",
       "1,4"},
      {L"DECLARE @t TABLE (n int IDENTITY, v int DEFAULT 4) INSERT @t VALUES (5) SELECT * FROM @t", "1,5"},
      {L"BEGIN TRY RAISERROR('Konto %s: %d%%', 16, 1, 'a', 5) SELECT 1 END TRY "
       L"BEGIN CATCH SELECT ERROR_MESSAGE() END CATCH",
       "Konto a: 5%"},
      {L"BEGIN TRY INSERT T VALUES (NULL, 'x') END TRY BEGIN CATCH THROW END CATCH", "!integrity"},
      {L"SELECT SIGN(@@ERROR) PRINT 'x' RAISERROR('note', 10, 1) SELECT @@ERROR", "1 | 0"},
      {L"EXEC ('SELECT ' + '1')", "1"},
      {L"DECLARE @n int EXEC sp_executesql N'SET @o = @i * 2', N'@i int, @o int OUT', 4, @n OUT SELECT @n",
       "8"},
      {L"SELECT @brak", "!command"},
  });
}

// Each batch follows one that differs from it only in its literals, which it takes its shape from only where
// the lexer would cut both alike.
TEST_F(BatchTest, ABatchThatDiffersOnlyInItsLiteralsGetsTheirValuesAndTypes) {
  Expect({
      {L"SELECT nr FROM T WHERE id = 1", "a"},
      {L"SELECT nr FROM T WHERE id = 3", "c"},
      {L"SELECT nr FROM T WHERE id = 2 OR id = 3 ORDER BY id", "b;c"},
      {L"SELECT nr FROM T WHERE id = 2 OR id = 1 ORDER BY id", "a;b"},
      {L"SELECT 5 * 2", "10"},
      {L"SELECT 123456789 * 2", "246913578"},
      {L"SELECT 4294967296 * 2", "8589934592"},
      {L"SELECT 5000000000 * 2", "10000000000"},
      {L"SELECT 2147483647 * 2", "!overflow"},
      {L"SELECT CAST(1.5 * 2 AS varchar(10))", "3.0"},
      {L"SELECT CAST(12.25 * 2 AS varchar(10))", "24.50"},
      {L"SELECT CAST(12e1 * 2 AS varchar(10))", "240"},
      {L"SELECT -5 + 1", "-4"},
      {L"SELECT -9223372036854775808", "-9223372036854775808"},
      {L"SELECT 'ab' + nr FROM T WHERE id = 1", "aba"},
      {L"SELECT 'it''s' + nr FROM T WHERE id = 1", "it'sa"},
      {L"SELECT N'żó' + nr FROM T WHERE id = 1", "żóa"},
      {L"SELECT 7 + id FROM T WHERE id = 2", "9"},
      {L"SELECT 7.5 + id FROM T WHERE id = 2", "9.5"},
      {L"SELECT 8 + id FROM T WHERE id = 2", "10"},
      {L"SELECT 9 + id FROM T WHERE id = 2", "11"},
      {L"SELECT 007 + id FROM T WHERE id = 03", "10"},
      {L"SELECT nr FROM T WHERE nr LIKE'a%'", "a"},
      {L"SELECT nr FROM T WHERE nr LIKE1", "!command"},
      {L"SELECT nr FROM T WHERE nr LIKE'b%'", "b"},
      {L"SELECT 1 AS x SELECT 2", "1 | 2"},
      {L"SELECT 1 AS x SELECT 2 --", "1 | 2"},
      {L"SELECT COUNT(*) FROM T WHERE id = id", "3"},
      {L"SELECT COUNT(*) FROM T WHERE id = 2", "1"},
      {L"SELECT COUNT(*) FROM T WHERE id = id", "3"},
      {L"SELECT COUNT(*) FROM T WHERE id > 1", "2"},
      {L"SELECT COUNT(*) FROM T WHERE id > 0", "3"},
  });
  for (const auto& [batch, line] : {std::pair{L"SELECT 'a'\nSELECT nr FROM Brak", 2},
                                    {L"SELECT 'a\nb'\nSELECT nr FROM Brak", 3},
                                    {L"SELECT 'c'\nSELECT nr FROM Brak", 2}}) {
    EXPECT_EQ(Failure(batch).line(), line) << base::ToUtf8(batch);
  }
}

// A query that runs again fills the rows of its last run only once nobody holds them, and then anew.
TEST_F(BatchTest, AQueryThatRunsAgainLeavesTheRowsOfItsLastRunToWhoeverHoldsThem) {
  const auto single = [](const std::vector<tsql::Result>& results) {
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rows->size(), 1u);
    return results[0].rows->At(0, 0);
  };
  const std::vector<tsql::Result> held = session_->Execute(L"SELECT nr FROM T WHERE id = 1");
  session_->Recycle(session_->Execute(L"SELECT nr FROM T WHERE id = 2"));
  EXPECT_EQ(single(session_->Execute(L"SELECT nr FROM T WHERE id = 3")), Variant(L"c"));
  EXPECT_EQ(single(held), Variant(L"a"));

  EXPECT_EQ(session_->Execute(L"SELECT nr FROM T WHERE id >= 1")[0].rows->size(), 3u);
  EXPECT_EQ(single(session_->Execute(L"SELECT nr FROM T WHERE id >= 3")), Variant(L"c"));
}

TEST_F(BatchTest, MarkersCarryValuesBothWays) {
  const TextView batch =
      L"declare @od int set @od = ? select ? = nr, ?=id from T where id >= @od and nr <> ? order by id";
  std::vector<Parameter> parameters{{.type = {TypeKind::kInt}, .value = 1},
                                    {.type = {TypeKind::kVarChar, 9}, .direction = Direction::kOutput},
                                    {.type = {TypeKind::kBit}, .direction = Direction::kOutput},
                                    {.type = {TypeKind::kVarChar, 9}, .value = L"c' --"}};
  EXPECT_TRUE(session_->Execute(batch, parameters).empty());
  EXPECT_EQ(parameters[1].value, Variant(L"c"));
  EXPECT_EQ(parameters[2].value, Variant(true));

  parameters[0].value = 9;
  session_->Execute(batch, parameters);
  EXPECT_EQ(parameters[1].value, Variant::Null());

  parameters.pop_back();
  EXPECT_RAISES(session_->Execute(batch, parameters), DB_E_PARAMNOTOPTIONAL);
}

TEST_F(BatchTest, CallsRoutines) {
  Expect({
      {L"DECLARE @r int, @id int EXEC @r = dbo.spDodaj 'd', DEFAULT, @id OUTPUT SELECT @r, @id", "7,4"},
      {L"spDodaj @krok = 6, @nr = 'e' SELECT MAX(id) FROM T", "10"},
      {L"EXEC spDodaj", "!parameter"},
      {L"EXEC spDodaj 'a', @inny = 1", "!command"},
      {L"EXEC spBrak", "!command"},
      {L"SELECT dbo.fnSilnia(5), dbo.fnSuma(3)", "120,6"},
      {L"SELECT dbo.fnSilnia(40)", "!command"},
      {L"SELECT numer, (SELECT COUNT(*) FROM dbo.fnOd(LEN(numer) + 3)) FROM vT ORDER BY 1", "a,2;b,2"},
      {L"SELECT COUNT(*) FROM fnLiczby(2) a, fnLiczby(3) b", "6"},
      {L"DECLARE @t varchar(255) EXEC sp_getbindtoken @t OUT SELECT SIGN(LEN(@t))", "1"},
  });
}

// A server cannot call back into the session while a statement runs, so it refuses, naming it, a function
// over rows whose body cannot be written into the statement: one that calls itself, or one that fills a
// table variable. A statement that runs again, twice, under a call that it makes keeps its own values.
TEST_F(BatchTest, AFunctionThatCallsItselfOrFillsATableVariableRunsOverRowsOnlyOnTheEmbeddedEngine) {
  Run(L"CREATE FUNCTION dbo.fnDrzewo (@n int, @t varchar(50)) RETURNS varchar(200) AS BEGIN "
      L"  IF @n = 0 RETURN @t "
      L"  RETURN (SELECT @t + '(' + dbo.fnDrzewo(@n - 1, 'l' + @t) + ',' + dbo.fnDrzewo(@n - 1, 'p' + @t) + "
      L"    ')' + @t FROM T WHERE id = 1) "
      L"END");
  struct Over {
    const wchar_t* batch;
    const char* answer;
    const char* function;
  };
  const Over cases[] = {
      {L"SELECT dbo.fnSilnia(id) FROM T ORDER BY id", "1;2;6", "fnSilnia"},
      {L"SELECT dbo.fnSuma(id) FROM T WHERE id < 4 ORDER BY id", "1;3;6", "fnSuma"},
      {L"SELECT dbo.fnSuma(n) FROM fnLiczby(3) ORDER BY n DESC", "6;3;1", "fnSuma"},
      {L"SELECT dbo.fnDrzewo(2, 'a')", "a(la(lla,pla)la,pa(lpa,ppa)pa)a", "fnDrzewo"},
      {L"BEGIN TRAN INSERT T VALUES (4, 'd') UPDATE T SET nr = dbo.fnSuma(id) COMMIT SELECT nr FROM T ORDER "
       L"BY "
       L"id",
       "1;3;6;10", "fnSuma"},
  };
  for (const Over& one : cases) {
    SCOPED_TRACE(base::ToUtf8(one.batch));
    if (!test::OnPostgresql()) {
      EXPECT_EQ(Answer(one.batch), one.answer);
      continue;
    }
    const tsql::Error refusal = Failure(one.batch);
    EXPECT_EQ(refusal.Info().code, DB_E_ERRORSINCOMMAND);
    EXPECT_THAT(base::ToUtf8(refusal.Description()),
                HasSubstr(std::string("Funkcji ") + one.function + " nie można wyliczyć dla wierszy"));
  }
  // Nothing of the refused change stays.
  Run(L"IF @@TRANCOUNT > 0 ROLLBACK");
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM T"), test::OnPostgresql() ? "3" : "4");
}

TEST_F(BatchTest, DescribesAndCallsAProcedureForAClient) {
  std::vector<Parameter> parameters = session_->DescribeProcedure(L"[dbo].[SPDODAJ]");
  ASSERT_EQ(parameters.size(), 4u);
  EXPECT_EQ(parameters[1].name, L"@nr");
  EXPECT_EQ(parameters[1].type, (tsql::Type{TypeKind::kVarChar, 5}));
  EXPECT_EQ(parameters[3].direction, Direction::kInputOutput);

  parameters[1].value = L"d";
  const std::vector<tsql::Result> results = session_->CallProcedure(L"spDodaj", parameters, false);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].rows_affected, 1);
  EXPECT_EQ(parameters[0].value, Variant(7));
  EXPECT_EQ(parameters[3].value, Variant(4));

  std::swap(parameters[1], parameters[3]);
  Run(L"SET NOCOUNT ON");
  EXPECT_TRUE(session_->CallProcedure(L"spDodaj", parameters, true).empty());
  EXPECT_EQ(parameters[1].value, Variant(5));
}

TEST_F(BatchTest, AProceduresOptionsAndTemporaryTablesEndWithIt) {
  Run(L"CREATE PROC p AS SET NOCOUNT ON SET LOCK_TIMEOUT 5 SELECT id INTO #t FROM T SELECT COUNT(*) FROM #t");
  Expect({{L"EXEC p EXEC p SELECT @@LOCK_TIMEOUT, OBJECT_ID('tempdb..#t')", "3 | 3 | -1,NULL"}});
  EXPECT_EQ(session_->Execute(L"DELETE T").at(0).rows_affected, 3);
}

TEST_F(BatchTest, AProceduresTemporaryTableHidesItsCallersWhileItLasts) {
  Run(LR"(
CREATE PROC pCzyta AS SELECT COUNT(*) FROM #t
GO
CREATE PROC pWlasna AS
  CREATE TABLE #t (x varchar(5)) INSERT #t VALUES ('own') SELECT COUNT(*), MIN(x) FROM #t EXEC pCzyta
GO
CREATE PROC pGlebiej AS CREATE TABLE #t (z int) INSERT #t VALUES (1), (2) EXEC pWlasna EXEC pCzyta
GO
CREATE PROC pZnika AS CREATE TABLE #t (y int) DROP TABLE #t EXEC pCzyta
GO
CREATE PROC pDwie AS CREATE TABLE #t (y int) CREATE TABLE #t (z int)
GO
CREATE PROC pZmienia AS
  SELECT 5 y INTO #t ALTER TABLE #t ADD z int CREATE UNIQUE INDEX i ON #t (y) UPDATE #t SET z = y SELECT * FROM #t)");
  Expect({
      {L"SELECT id INTO #t FROM T EXEC pCzyta", "3"},
      {L"EXEC pWlasna SELECT SUM(id) FROM #t", "1,own | 1 | 6"},
      {L"EXEC pGlebiej", "1,own | 1 | 2"},
      {L"EXEC pZnika", "3"},
      {L"EXEC pZmienia SELECT * FROM #t ORDER BY 1", "5,5 | 1;2;3"},
      {L"EXEC ('CREATE TABLE #t (q int) SELECT COUNT(*) FROM #t') EXEC pCzyta", "0 | 3"},
      {L"EXEC pDwie", "!command"},
      {L"CREATE TABLE #t (a int)", "!command"},
      {L"DROP TABLE #t EXEC pWlasna SELECT OBJECT_ID('tempdb..#t')", "1,own | 1 | NULL"},
  });
}

TEST_F(BatchTest, ChecksWithoutRunning) {
  Expect({
      {L"SET PARSEONLY ON;", ""},
      {L"DELETE T SELECT * FROM Brak", ""},
      {L"DELET FROM T", "!command"},
      {L"SET PARSEONLY OFF;", ""},
      {L"set noexec on", ""},
      {L"DELETE T DROP TABLE T EXEC spDodaj 'x'", ""},
      {L"IF 1 = 0 SELECT brak FROM T", "!command"},
      {L"SELECT * INTO #t FROM T", ""},
      {L"set noexec off", ""},
      {L"SELECT * INTO #t FROM T", ""},
      {L"SELECT COUNT(*) FROM #t", "3"},
      {L"set noexec on SELECT brak FROM T set noexec off", "!command"},
      {L"SELECT COUNT(*) FROM T", "3"},
  });
}

TEST_F(BatchTest, ErrorsNameTheirPlace) {
  const std::tuple<const wchar_t*, int, const char*> cases[] = {
      {L"DELETE T\nSELECT *\nFORM T", 3, "'FORM'"},
      {L"SELECT 'a\nb'\nSELECT brak FROM T", 3, "'brak'"},
      {L"SELECT 'ab'\nSELECT brak FROM T", 2, "'brak'"},
      {L"SELECT 1\nSELECT 'a", 2, "niezamknięty"},
      {L"\nEXEC spDodaj 'x', NULL", 2, "T.id"},
      {L"UPDATE T SET nr = 'za długi'", 1, "'nr'"},
      {L"\nMERGE T USING T", 2, "nieobsługiwana"},
      {L"SELECT 1 WHERE 1 = ANY (SELECT 1)", 1, "nieobsługiwana"},
      {L"SELECT TRIM('x' FROM 'xax')", 1, "nieobsługiwana"},
  };
  for (const auto& [batch, line, text] : cases) {
    const tsql::Error error = Failure(batch);
    EXPECT_EQ(error.line(), line) << base::ToUtf8(batch);
    EXPECT_THAT(base::ToUtf8(error.Description()), HasSubstr(text));
  }
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM T"), "3");
}

TEST_F(BatchTest, RefusesEndlessNestingButTakesLongLists) {
  constexpr int kMany = 5000;
  for (const CString& batch :
       {L"SELECT " + Repeated(L"(", kMany), L"SELECT " + Repeated(L"- ", kMany) + L"1",
        L"SELECT 1" + Repeated(L"+1", kMany), L"IF " + Repeated(L"NOT ", kMany), Repeated(L"BEGIN ", kMany),
        L"SELECT * FROM " + Repeated(L"(SELECT * FROM ", kMany),
        L"SELECT * FROM T" + Repeated(L" JOIN T", kMany),
        L"SELECT " + Repeated(L"NULLIF(", 60) + L"1" + Repeated(L",2)", 60)}) {
    EXPECT_EQ(Answer(batch), "!command") << base::ToUtf8(batch.substr(0, 40));
  }
  EXPECT_EQ(Answer(L"SELECT nr FROM T WHERE id IN (" + Repeated(L"7,", kMany) + L"2)"), "b");
  EXPECT_EQ(Answer(L"SELECT nr FROM T WHERE " + Repeated(L"id = 7 OR ", kMany) + L"id = 2"), "b");
  EXPECT_EQ(Answer(L"SELECT id" + Repeated(L" + id", 20) + L" FROM T WHERE id = 2"), "42");
  EXPECT_EQ(Answer(L"SELECT id" + Repeated(L" + id", 100) + L" FROM T"), "!command");
}

}  // namespace
