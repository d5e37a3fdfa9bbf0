#include "tests/platform/tsql/database_fixture.h"

namespace {

class QueryTest : public test::DatabaseTest {
 protected:
  QueryTest() {
    Run(LR"(
      CREATE TABLE Rok (r_Id int PRIMARY KEY, r_Zamkniety bit NOT NULL)
      CREATE TABLE Konto (k_Id int IDENTITY PRIMARY KEY, k_Rok int NULL, k_Nr varchar(20) NOT NULL,
                          k_Nazwa varchar(10) NULL, k_Saldo money NOT NULL DEFAULT 0, UNIQUE (k_Rok, k_Nr))
      INSERT Rok VALUES (1, 1), (2, 0), (3, 0)
      INSERT INTO Konto (k_Rok, k_Nr, k_Nazwa, k_Saldo) VALUES
        (1, '201', 'Łąka', 10.5), (1, '201-1', 'lato', 0.25), (2, '201', 'ŁĄKA ', -3), (NULL, '2011', NULL, 0))");
  }
};

TEST_F(QueryTest, AJoinWithoutAnIndexIgnoresTrailingBlanks) {
  Run(L"CREATE TABLE Nazwa (n char(12)) INSERT Nazwa VALUES ('łąka'), ('LATO'), ('zima')");
  Expect({
      {L"SELECT k_Id FROM Konto JOIN Nazwa ON n = k_Nazwa ORDER BY 1", "1;2;3"},
      {L"SELECT RTRIM(n) FROM Nazwa LEFT JOIN Konto ON n = k_Nazwa WHERE k_Id IS NULL", "zima"},
  });
}

TEST_F(QueryTest, GroupsOnlyWhatHasOneAnswer) {
  Expect({
      {L"IF EXISTS (SELECT 1 FROM Konto WHERE k_Rok = 1 HAVING COUNT(*) > 1) SELECT 'tak'", "tak"},
      {L"SELECT 'x' FROM Konto HAVING COUNT(*) > 9", ""},
      {L"SELECT (SELECT MAX(r_Id) FROM Rok WHERE r_Id = k_Rok) FROM Konto GROUP BY k_Rok ORDER BY 1",
       "NULL;1;2"},
      {L"SELECT (SELECT MAX(r_Id) FROM Rok WHERE r_Id = k_Id) FROM Konto GROUP BY k_Rok", "!command"},
      {L"SELECT ROW_NUMBER() OVER (ORDER BY k_Id) FROM Konto GROUP BY k_Rok", "!command"},
      {L"SELECT k_Id, (SELECT SUM(k_Id) FROM Rok) FROM Konto", "!command"},
      {L"SELECT r_Id FROM Rok WHERE r_Id IN ((SELECT k_Rok FROM Konto)) ORDER BY r_Id", "1;2"},
  });
}

TEST_F(QueryTest, SelectsJoinsAndGroups) {
  Expect({
      {L"SELECT TOP 2 k_Id FROM dbo.Konto WITH (NOLOCK) ORDER BY k_Saldo DESC", "1;2"},
      {L"SELECT [k_nr] AS #id FROM [dbo].konto K (NOLOCK) WHERE k.K_ID = 2", "201-1"},
      {L"SELECT COUNT(DISTINCT k_Nazwa), COUNT(k_Nazwa), COUNT(*), MAX(k_Nr) FROM Konto", "2,3,4,2011"},
      {L"SELECT DISTINCT UPPER(RTRIM(k_Nazwa)) n FROM Konto ORDER BY n", "NULL;LATO;ŁĄKA"},
      {L"SELECT DISTINCT k_Rok R FROM Konto ORDER BY k_Rok DESC", "2;1;NULL"},
      {L"SELECT r_Id, k_Id FROM Konto RIGHT JOIN Rok ON r_Zamkniety = 0 AND r_Id = k_Rok ORDER BY 1",
       "1,NULL;2,3;3,NULL"},
      {L"SELECT n FROM Rok JOIN ((SELECT 2 n) a JOIN ((SELECT 2 m) UNION (SELECT 3)) b ON m = n) ON r_Id = m",
       "2"},
      {L"SELECT COUNT(*) FROM Konto FULL OUTER JOIN Rok ON r_Id = k_Rok", "5"},
      {L"SELECT COUNT(*) FROM Rok a, Konto LEFT JOIN Rok b ON b.r_Id = k_Rok WHERE b.r_Id IS NULL", "3"},
      {L"SELECT a.r_Id, k_Id FROM Rok a LEFT JOIN Konto JOIN Rok b ON b.r_Id = k_Rok AND b.r_Zamkniety = 0 "
       L"ON k_Rok = a.r_Id ORDER BY a.r_Id",
       "1,NULL;2,3;3,NULL"},
      {L"SELECT k_Rok, k_Saldo = CASE WHEN SUM(k_Saldo) IS NULL THEN 0 ELSE SUM(k_Saldo) END FROM Konto "
       L"GROUP BY k_Rok HAVING k_Rok IS NOT NULL ORDER BY k_Saldo",
       "2,-3.0000;1,10.7500"},
      {L"SELECT LEFT(k_Nr, 3), AVG(k_Id), AVG(k_Saldo) FROM Konto GROUP BY LEFT(k_Nr, 3)", "201,2,1.9375"},
      {L"SELECT SUM(k_Id), AVG(k_Saldo), COUNT(*) FROM Konto WHERE 1 = 0", "NULL,NULL,0"},
      {L"SELECT x.* FROM (SELECT k_Rok, COUNT(*) FROM Konto GROUP BY k_Rok) x (rok, ile) WHERE ile > 1",
       "1,2"},
      {L"SELECT r_Id, (SELECT MIN(k_Nr) FROM Konto WHERE k_Rok = r_Id) FROM Rok ORDER BY r_Id",
       "1,201;2,201;3,NULL"},
      {L"SELECT r_Id FROM Rok WHERE r_Id NOT IN (SELECT k_Rok FROM Konto)", ""},
      {L"SELECT r_Id FROM Rok WHERE NOT EXISTS (SELECT * FROM Konto WHERE k_Rok = r_Id)", "3"},
      {L"SELECT r_Id FROM Rok WHERE NOT EXISTS (SELECT * FROM Konto WHERE r_Id = k_Rok + 1 AND r_Id < 3) "
       L"ORDER BY r_Id",
       "1;3"},
      // Which of the equal texts 'x' and 'X' the UNION keeps is the engine's choice.
      {L"SELECT a, UPPER(b) FROM (SELECT NULL a, 'x' b UNION SELECT 1.5, 'X ' UNION SELECT k_Saldo, 'y' FROM "
       L"Konto WHERE k_Id = 2 UNION SELECT NULL, 'X') u ORDER BY a DESC",
       "1.5,X ;0.25,Y;NULL,X"},
      {L"SELECT r_Id FROM Rok EXCEPT SELECT k_Rok FROM Konto INTERSECT SELECT 1 ORDER BY r_Id", "2;3"},
      {L"WITH a AS (SELECT k_Id i FROM Konto), b (j) AS (SELECT MAX(i) FROM a) SELECT i FROM a, b WHERE i = "
       L"j",
       "4"},
      {L"SELECT ROW_NUMBER() OVER (PARTITION BY k_Rok ORDER BY k_Nr DESC) FROM Konto ORDER BY k_Id",
       "2;1;1;1"},
      {L"SELECT k_Nr FROM Konto WHERE k_Nr LIKE '201-%' OR k_Nazwa LIKE 'ł[a-b]k_' ORDER BY k_Id",
       "201;201-1;201"},
      {L"SELECT c.k_Id FROM Konto p JOIN Konto c ON c.k_Nr LIKE p.k_Nr + '-%' WHERE p.k_Id = 1", "2"},
      {L"SELECT COUNT(*) FROM Konto WHERE k_Nazwa NOT LIKE 'L%'", "2"},
  });
}

TEST_F(QueryTest, TopTakesACountOfRowsThatABigintHolds) {
  Expect({
      {L"SELECT TOP 0 k_Id FROM Konto", ""},
      {L"SELECT TOP 2147483648 k_Id FROM Konto ORDER BY 1", "1;2;3;4"},
      {L"SELECT TOP 9223372036854775807 k_Id FROM Konto ORDER BY 1", "1;2;3;4"},
      {L"DECLARE @n bigint = 3000000000 SELECT TOP (@n) k_Id FROM Konto ORDER BY 1", "1;2;3;4"},
      {L"DECLARE @n tinyint = 1 DELETE TOP (@n + 1) Konto SELECT COUNT(*) FROM Konto", "2"},
      {L"SELECT TOP 9223372036854775808 k_Id FROM Konto", "!command"},
      {L"SELECT TOP 1.5 k_Id FROM Konto", "!command"},
      {L"SELECT TOP (1.5) k_Id FROM Konto", "!command"},
      {L"SELECT TOP (NULL) k_Id FROM Konto", "!command"},
      {L"SELECT TOP (-1) k_Id FROM Konto", "!command"},
      {L"DECLARE @n int = -1 SELECT TOP (@n) k_Id FROM Konto", "!command"},
      {L"DECLARE @n int SELECT TOP (@n) k_Id FROM Konto", "!command"},
  });
}

TEST_F(QueryTest, RefusesWhatHasNoSingleMeaning) {
  Expect({
      {L"SELECT * FROM Brak", "!no table"},
      {L"SELECT brak FROM Konto", "!command"},
      {L"SELECT \"brak\" FROM Konto", "!command"},
      {L"SELECT r_Id FROM Rok a, Rok b", "!command"},
      {L"SELECT k_Nr, COUNT(*) FROM Konto", "!command"},
      {L"SELECT k_Id FROM Konto WHERE MAX(k_Id) = 1", "!command"},
      {L"SELECT (SELECT k_Id FROM Konto)", "!command"},
      {L"SELECT 1 UNION SELECT 1, 2", "!command"},
      {L"SELECT DISTINCT k_Nr FROM Konto ORDER BY k_Id", "!command"},
      {L"SELECT SUM(r_Zamkniety) FROM Rok", "!command"},
      {L"SELECT * FROM inna.dbo.Rok", "!command"},
  });
}

TEST_F(QueryTest, TextsOfOneShapeKeepTheirOwnMeaning) {
  Expect({
      {L"SELECT k_Nr FROM Konto WHERE k_Id = 2", "201-1"},
      {L"SELECT k_Nr FROM Konto WHERE k_Id = 4", "2011"},
      {L"SELECT k_Nr FROM Konto WHERE k_Id = 4.5", ""},
      {L"SELECT 1.5 + 1", "2.5"},
      {L"SELECT 1.25 + 1", "2.25"},
      {L"SELECT TOP 1 k_Id, k_Saldo FROM Konto ORDER BY 1", "1,10.5000"},
      {L"SELECT TOP 1 k_Id, k_Saldo FROM Konto ORDER BY 2", "3,-3.0000"},
      {L"SELECT TOP 2 k_Id, k_Saldo FROM Konto ORDER BY 2", "3,-3.0000;4,0.0000"},
      {L"SELECT CONVERT(varchar(2), 'abcd')", "ab"},
      {L"SELECT CONVERT(varchar(3), 'abcd')", "abc"},
      {L"SELECT LEFT(k_Nr, 2) FROM Konto GROUP BY LEFT(k_Nr, 2)", "20"},
      {L"SELECT LEFT(k_Nr, 4) FROM Konto GROUP BY LEFT(k_Nr, 2)", "!command"},
  });
}

TEST_F(QueryTest, FindsGapsAmongNumbersThatAreNotAllNumeric) {
  Run(L"CREATE TABLE E (nr varchar(5)) CREATE INDEX i ON E (nr) "
      L"INSERT E VALUES ('003'), ('A01'), ('004'), (NULL), (''), ('1E2'), ('-'), ('007')");
  Expect({
      {L"SELECT CONVERT(INTEGER, Alias1.nr) + 1, (SELECT MIN(CONVERT(INTEGER, Alias2.nr)) FROM E Alias2 "
       L"WHERE "
       L"ISNUMERIC(Alias2.nr) = 1 AND Convert(integer, Alias2.nr) > Convert(integer, Alias1.nr)) FROM E "
       L"Alias1 "
       L"WHERE 1=1 AND ISNUMERIC(nr) = 1 AND NOT EXISTS (SELECT * FROM E WHERE 1=1 AND ISNUMERIC(nr)=1 AND "
       L"ISNUMERIC(Alias1.nr)=1 AND Convert(integer,nr)=Convert(integer,Alias1.nr)+1) ORDER BY "
       L"Convert(integer,nr)",
       "5,7;8,NULL"},
      {L"INSERT E VALUES ('1.5') SELECT MIN(Convert(integer,nr)) FROM E WHERE ISNUMERIC(nr)=1", "3"},
      {L"SELECT MIN(Convert(integer,nr)) FROM E", "!convert"},
  });
}

// A column that is never null in its table still is where an outer join pads the rows; and a key after
// those that decide its table's row orders nothing more only where they do decide it.
TEST_F(QueryTest, OrdersNullsFirstAndTiesByEveryKeyThatStillCounts) {
  Expect({
      {L"SELECT r_Id, k_Nr FROM Rok LEFT JOIN Konto ON k_Rok = r_Id ORDER BY k_Nr, r_Id",
       "3,NULL;1,201;2,201;1,201-1"},
      {L"SELECT r_Id, k_Nr FROM Rok LEFT JOIN Konto ON k_Rok = r_Id ORDER BY k_Nr DESC, r_Id",
       "1,201-1;1,201;2,201;3,NULL"},
      {L"SELECT r_Id, k_Id FROM Konto RIGHT JOIN Rok ON k_Rok = r_Id ORDER BY k_Id DESC",
       "2,3;1,2;1,1;3,NULL"},
      {L"SELECT k_Id, r_Id FROM Konto FULL JOIN Rok ON k_Rok = r_Id ORDER BY r_Id, k_Id",
       "4,NULL;1,1;2,1;3,2;NULL,3"},
      {L"SELECT k_Id FROM Konto WHERE k_Nr <> '2011' ORDER BY k_Nr DESC, k_Id", "2;1;3"},
      {L"SELECT k_Id, r_Id FROM Konto, Rok WHERE k_Rok = 1 ORDER BY k_Nr, r_Id DESC",
       "1,3;1,2;1,1;2,3;2,2;2,1"},
      {L"SELECT k_Id FROM Konto JOIN Rok ON r_Id = k_Rok WHERE k_Rok = r_Id ORDER BY k_Nr, k_Id DESC",
       "3;1;2"},
      {L"SELECT k_Id FROM Konto WHERE k_Rok = 1 OR k_Rok = 2 ORDER BY k_Nr, k_Id DESC", "3;1;2"},
      {L"SELECT k_Id FROM Konto WHERE k_Rok = 2 - 1 ORDER BY k_Nr DESC, k_Id", "2;1"},
      {L"SELECT k_Nazwa FROM Konto WHERE k_Id = 2 ORDER BY k_Nr, k_Nazwa", "lato"},
  });
}

// The conversion fails on any row that it should not have been shown.
TEST_F(QueryTest, APrefixPatternReadsOnlyItsRangeOfTheIndex) {
  Run(L"INSERT Konto (k_Rok, k_Nr) VALUES (1, '100-x'), (1, '201-2'), (1, '202-1'), (1, '202-x')");
  Expect({
      {L"SELECT k_Nr FROM Konto WHERE RIGHT(k_Nr, 1) > 0 AND k_Rok = 1 AND k_Nr LIKE '201-%' ORDER BY k_Nr",
       "201-1;201-2"},
      {L"SELECT MIN(k_Nr) FROM Konto WHERE RIGHT(k_Nr, 1) > 0 AND k_Rok = 1 AND k_Nr LIKE '202-%'", "202-1"},
      {L"SELECT k_Nr FROM Konto WHERE RIGHT(k_Nr, 1) > 0 AND k_Rok = 1 AND k_Nr LIKE '%-1'", "!convert"},
  });
}

TEST_F(QueryTest, ALookUpOfAKeyOrOfAnyColumnReadsItsRowsEachTimeItRuns) {
  // Each batch runs again after the others, on the statement that its first run left.
  const std::initializer_list<Case> cases = {
      {L"SELECT k_Nazwa FROM Konto WHERE k_Id = 2", "lato"},
      {L"SELECT k_Nazwa FROM Konto WHERE k_Id = 9", ""},
      {L"SELECT k_Id FROM Konto WHERE k_Rok = 1 AND k_Nr = '201-1'", "2"},
      {L"SELECT k_Id FROM Konto WHERE k_Nr = '201' AND k_Rok = 2 AND k_Saldo < 0", "3"},
      {L"SELECT k_Id FROM Konto WHERE k_Nr = '201' ORDER BY k_Id", "1;3"},
      {L"SELECT k_Id FROM Konto WHERE k_Rok = 1 ORDER BY k_Id", "1;2"},
      {L"SELECT r_Id FROM Rok WHERE r_Id = 1 OR r_Id = 3 ORDER BY r_Id", "1;3"},
  };
  Expect(cases);
  Expect(cases);
}

TEST_F(QueryTest, ChangesSeeTheTableAsItWas) {
  Expect({
      {L"UPDATE Konto SET k_Nazwa = 'otwarty' FROM Konto LEFT JOIN Rok ON r_Id = k_Rok WHERE r_Zamkniety = 0 "
       L"OR "
       L"r_Id IS NULL SELECT @@ROWCOUNT SELECT k_Id FROM Konto WHERE k_Nazwa = 'otwarty' ORDER BY k_Id",
       "2 | 3;4"},
      {L"UPDATE K SET K.k_Saldo += r_Id FROM Konto K JOIN Rok ON r_Id = k_Rok SELECT SUM(k_Saldo) FROM Konto",
       "11.7500"},
      {L"UPDATE Konto SET k_Saldo = (SELECT SUM(k_Saldo) FROM Konto b WHERE b.k_Id <= Konto.k_Id) "
       L"SELECT k_Saldo FROM Konto ORDER BY k_Id",
       "11.5000;12.7500;11.7500;11.7500"},
      {L"UPDATE Konto SET k_Saldo = DEFAULT FROM Rok WHERE r_Id = k_Rok AND r_Zamkniety = 1 SELECT "
       L"@@ROWCOUNT",
       "2"},
      {L"INSERT Konto (k_Rok, k_Nr) SELECT TOP 2 3, k_Nr FROM Konto ORDER BY k_Nr DESC "
       L"SELECT k_Id, k_Nr FROM Konto WHERE k_Rok = 3 ORDER BY k_Id SELECT SCOPE_IDENTITY()",
       "5,2011;6,201-1 | 6"},
      {L"DELETE FROM Konto WHERE k_Rok = 3 AND (SELECT COUNT(*) FROM Konto WHERE k_Rok = 3) = 2 SELECT "
       L"@@ROWCOUNT",
       "2"},
      {L"DELETE K FROM Rok JOIN Konto K ON k_Rok = r_Id WHERE r_Zamkniety = 1 SELECT k_Id FROM Konto ORDER "
       L"BY 1",
       "3;4"},
      {L"DELETE TOP (1) Konto SELECT COUNT(*) FROM Konto", "1"},
  });
}

TEST_F(QueryTest, ChangesReachATableInsideBracketedJoins) {
  Expect({
      {L"UPDATE K SET k_Nazwa = 'rok ' + LTRIM(b.r_Id) "
       L"FROM Rok a JOIN (Konto K JOIN Rok b ON b.r_Id = k_Rok) ON a.r_Id = b.r_Id "
       L"WHERE a.r_Zamkniety = 0 SELECT @@ROWCOUNT, k_Nazwa FROM Konto WHERE k_Id = 3",
       "1,rok 2"},
      {L"UPDATE Konto SET k_Saldo = 1 FROM Rok a LEFT JOIN (Rok b RIGHT JOIN Konto ON b.r_Id = k_Rok) "
       L"ON a.r_Id = b.r_Id WHERE a.r_Id = 1 SELECT SUM(k_Saldo) FROM Konto",
       "-1.0000"},
      {L"DELETE K FROM Rok a JOIN (Rok b JOIN Konto K ON b.r_Id = k_Rok) ON a.r_Id = b.r_Id "
       L"WHERE a.r_Zamkniety = 1 SELECT k_Id FROM Konto ORDER BY 1",
       "3;4"},
  });
}

TEST_F(QueryTest, DescribesWhereColumnsComeFrom) {
  const tsql::Result result = session_->Execute(
      L"SELECT K_ID, k_Nr AS Numer, r_Zamkniety, k_Nr + 'x' FROM Konto LEFT JOIN Rok ON r_Id = k_Rok")[0];
  const std::vector<tsql::Column>& columns = *result.columns;
  EXPECT_EQ(columns[0].name, L"K_ID");
  EXPECT_TRUE(columns[0].key && columns[0].identity && !columns[0].nullable);
  EXPECT_EQ(columns[1].name, L"Numer");
  EXPECT_EQ(columns[1].base_table + L'.' + columns[1].base_column, L"Konto.k_Nr");
  EXPECT_EQ(columns[1].type, (tsql::Type{tsql::TypeKind::kVarChar, 20}));
  EXPECT_TRUE(columns[2].nullable);
  EXPECT_EQ(columns[3].base_table, L"");
}

}  // namespace
