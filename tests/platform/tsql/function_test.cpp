#include "tests/platform/tsql/database_fixture.h"

namespace {

class FunctionTest : public test::DatabaseTest {};

TEST_F(FunctionTest, RefuseArgumentsOfTypesThatTheServerRefuses) {
  ExpectValues({
      {L"SUBSTRING(123, 1, 2)", "!command"},
      {L"SUBSTRING(GETDATE(), 1, 2)", "!command"},
      {L"SUBSTRING($1.5, 1, 2)", "!command"},
      {L"SUBSTRING(CAST(1 AS bit), 1, 1)", "!command"},
      {L"SUBSTRING(NULL, 1, 2)", "!command"},
      {L"STUFF(123, 1, 1, 'x')", "!command"},
      {L"STUFF(0x0102, 1, 1, 'x')", "!command"},
      {L"CHARINDEX(0x01, 0x0201)", "!command"},
      {L"TRIM(12)", "!command"},
      {L"CHARINDEX('1', 123)", "!command"},
      {L"CHARINDEX(1, '123')", "!command"},
      {L"PATINDEX('%1%', 123)", "!command"},
      {L"LEFT('abc', GETDATE())", "!command"},
      {L"RIGHT('abc', CAST('20240101' AS date))", "!command"},
      {L"REPLICATE('a', GETDATE())", "!command"},
      {L"CHAR(GETDATE())", "!command"},
      {L"STR(GETDATE())", "!command"},
      {L"SQRT(GETDATE())", "!command"},
      {L"ROUND('1.5', 0)", "!command"},
      {L"ROUND(1.5, 1.0)", "!command"},
      {L"ROUND(1.5, CAST(1 AS bigint))", "!command"},
      {L"ABS('1')", "!command"},
      {L"ABS(GETDATE())", "!command"},
      {L"ABS(NULL)", "!command"},
      {L"FLOOR(CAST(1 AS bit))", "!command"},
      {L"CEILING(CAST(1 AS bit))", "!command"},
      {L"SIGN(CAST(1 AS bit))", "!command"},
      {L"FLOOR(NULL)", "!command"},
      {L"POWER(GETDATE(), 2)", "!command"},
      {L"POWER(2, '2')", "!command"},
      {L"DATEADD(day, '1', GETDATE())", "!command"},
      {L"DATEADD(day, GETDATE(), GETDATE())", "!command"},
      {L"EOMONTH(45000)", "!command"},
      {L"ISDATE(CAST('20240101' AS date))", "!command"},
      {L"SUM(NULL)", "!command"},
      {L"AVG(NULL)", "!command"},
      {L"COALESCE(NULL, NULL)", "!command"},
      {L"NULLIF(NULL, 1)", "!command"},
      {L"CASE WHEN 1 = 1 THEN NULL END", "!command"},
      {L"IIF(1 = 1, NULL, NULL)", "!command"},
  });
  const tsql::Error refused = Failure(L"SELECT 1\nSELECT SUBSTRING(GETDATE(), 1, 2)");
  EXPECT_EQ(refused.Description(),
            L"Typ danych datetime jest nieprawidłowy dla argumentu 1 funkcji SUBSTRING.");
  EXPECT_EQ(refused.line(), 2);
}

TEST_F(FunctionTest, TakeWhatTheServerConvertsAndNullWhereItHasATypeToTake) {
  ExpectValues({
      {L"LEFT(12345, 2) + RIGHT($12.5, 3) + REVERSE(1234) + REPLACE(1234, 2, 9) + LTRIM(12) + UPPER(1.5)",
       "12.504321193412"
       "1.5"},
      {L"LEN(12345) + LEN(CAST(1 AS bit))", "6"},
      {L"LEFT('abcdef', '2') + LEFT('abcdef', 2.9E0) + SUBSTRING('abcdef', 2, 3000)", "ababbcdef"},
      {L"CHAR('65') + STR('1.5', 3, 1)", "A1.5"},
      {L"POWER('2', 3) + SQRT('4')", "10"},
      {L"ROUND(1.25, CAST(1 AS tinyint))", "1.3"},
      {L"DATEADD(day, 1.9, '20240101')", "2024-01-02"},
      {L"YEAR(0) + DATEDIFF(day, 0, '19000111')", "1910"},
      {L"EOMONTH('20240210')", "2024-02-29"},
      {L"ISDATE(GETDATE())", "1"},
      {L"LEFT(NULL, 1)", "NULL"},
      {L"LEN(NULL)", "NULL"},
      {L"UPPER(NULL)", "NULL"},
      {L"CHARINDEX(NULL, 'a')", "NULL"},
      {L"DATEADD(day, NULL, GETDATE())", "NULL"},
      {L"SUBSTRING(CAST(NULL AS varchar(5)), 1, 2)", "NULL"},
      {L"-NULL", "NULL"},
      {L"ISNULL(NULL, NULL)", "NULL"},
      {L"COALESCE(NULL, NULL, 1) + NULLIF(2, NULL)", "3"},
      {L"CASE WHEN 1 = 0 THEN 1 END", "NULL"},
  });
  Expect({{L"SELECT MAX(NULL), COUNT(NULL)", "NULL,0"}});
}

// Only a max type takes a bigint for a position or a length; text, ntext and image, and uniqueidentifier,
// are told from the types that hold them.
TEST_F(FunctionTest, TakePositionsAndTypesOfTextsAsTheServerDoes) {
  Run(L"CREATE TYPE obraz FROM image");
  ExpectValues({
      {L"LEFT('abc', 2147483650)", "!overflow"},
      {L"SUBSTRING('abc', 2147483648, 1)", "!overflow"},
      {L"SUBSTRING('abc', 1, -2147483649)", "!overflow"},
      {L"LEFT(CAST('abc' AS varchar(max)), 2147483650)", "abc"},
      {L"SUBSTRING(CAST('abc' AS nvarchar(max)), 2, 2147483648)", "bc"},
      {L"SUBSTRING(CAST('abc' AS varchar(max)), 2147483648, 1)", ""},
      {L"LEFT(CAST(0x4142 AS varbinary(max)), 2147483650)", "AB"},
      {L"LEFT('abc', 2147483647)", "abc"},
      {L"LEFT(CAST(0x41 AS image), 1)", "!command"},
      {L"LEFT(CAST(CAST(0x41 AS image) AS obraz), 1)", "!command"},
      {L"SUBSTRING(CAST(0x4142 AS image), 2, 1)", "0x42"},
      {L"SUBSTRING(CAST('6F9619FF-8B86-D011-B42D-00C04FC964FF' AS uniqueidentifier), 1, 2)", "!command"},
      {L"LEFT(CAST('6F9619FF-8B86-D011-B42D-00C04FC964FF' AS uniqueidentifier), 2)", "6F"},
      {L"SUBSTRING(NEWID(), 1, 1)", "!command"},
      {L"LEN(LEFT(NEWID(), 8)) + LEN(NEWID())", "44"},
      {L"SUBSTRING('abc', CAST(NULL AS text), 1)", "!command"},
      {L"SUBSTRING('abc', 1, CAST(NULL AS ntext))", "!command"},
      {L"SUBSTRING('abc', CAST(NULL AS varchar(5)), 1)", "NULL"},
      {L"LEFT(NULL, -2)", "!command"},
      {L"LEFT(NULL, NULL)", "NULL"},
  });
  EXPECT_EQ(Failure(L"SELECT LEFT(CAST(0x41 AS image), 1)").Description(),
            L"Typ danych image jest nieprawidłowy dla argumentu 1 funkcji LEFT.");
}

TEST_F(FunctionTest, FloorAndCeilingOfADecimalKeepNoDecimals) {
  ExpectValues({
      {L"CONVERT(varchar, FLOOR(123.45)) + ' ' + CONVERT(varchar, CEILING(-123.45))", "123 -123"},
      {L"CONVERT(varchar, FLOOR($123.45)) + ' ' + CONVERT(varchar, CEILING(-1.5E0))", "123.00 -1"},
      {L"CONVERT(varchar, ROUND(123.45, 1)) + ' ' + CONVERT(varchar, ABS(-1.50))", "123.50 1.50"},
  });
}

TEST_F(FunctionTest, StuffDeletesWhereItHasNothingToInsert) {
  ExpectValues({
      {L"STUFF('abcdef', 2, 3, NULL)", "aef"},
      {L"STUFF('abcdef', 2, 0, 'xy') + STUFF('abc', 3, 9, '') + STUFF('abc', 1, 1, 'Z')", "axybcdefabZbc"},
      {L"STUFF('abc', 4, 0, 'x')", "NULL"},
      {L"STUFF('abc', 0, 1, 'x')", "NULL"},
      {L"STUFF('abc', 2, -1, 'x')", "NULL"},
      {L"STUFF('abc', CAST(NULL AS int), 1, 'x')", "NULL"},
  });
}

TEST_F(FunctionTest, QuoteNameTakesEveryQuoteAndOnlyASysname) {
  ExpectValues({
      {L"QUOTENAME('a]b') + QUOTENAME('a[b', '[') + QUOTENAME('c', ']')", "[a]]b][a[b][c]"},
      {L"QUOTENAME('a''b', '''') + QUOTENAME('a\"b', '\"') + QUOTENAME('a`b', '`')",
       "'a''b'\"a\"\"b\"`a``b`"},
      {L"QUOTENAME('a)b', '(') + QUOTENAME('c', ')') + QUOTENAME('a>b', '<') + QUOTENAME('a}b', '}')",
       "(a))b)(c)<a>>b>{a}}b}"},
      {L"LEN(QUOTENAME(REPLICATE(']', 128)))", "258"},
      {L"QUOTENAME(REPLICATE('x', 129))", "NULL"},
      {L"QUOTENAME('a', 'x')", "NULL"},
      {L"QUOTENAME('a', '[[')", "NULL"},
      {L"QUOTENAME('a', 'b', 'c')", "!command"},
  });
}

}  // namespace
