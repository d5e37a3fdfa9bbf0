#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "tests/platform/tsql/database_fixture.h"

namespace {

class ExpressionTest : public test::DatabaseTest {
 protected:
  void ExpectConditions(std::initializer_list<Case> cases) {
    for (const auto& [condition, answer] : cases) {
      const CString value =
          base::Format(L"CASE WHEN %ls THEN 'yes' WHEN NOT (%ls) THEN 'no' END", condition, condition);
      ExpectValues({{value.c_str(), answer}});
    }
  }
};

TEST_F(ExpressionTest, HaveExactTypes) {
  Run(L"CREATE TABLE T (b bit, t tinyint, s smallint, i int, m money, d datetime, v varchar(5), x image) "
      L"INSERT T VALUES (-1, 1, 2, 3, 4, '20240229', 'a', 0x01)");
  const std::pair<const wchar_t*, VARTYPE> cases[] = {
      {L"b", VT_BOOL},
      {L"t", VT_UI1},
      {L"s", VT_I2},
      {L"x", VT_ARRAY_UI1},
      {L"t + i", VT_I4},
      {L"i + 3000000000", VT_I8},
      {L"i * m", VT_CY},
      {L"i / 2.0", VT_R8},
      {L"d + 1", VT_DATE},
      {L"'1' + i", VT_I4},
      {L"v + v", VT_BSTR},
      {L"COUNT(*)", VT_I4},
      {L"SUM(t)", VT_I4},
      {L"AVG(m)", VT_CY},
      {L"MIN(d)", VT_DATE},
      {L"ISNULL(b, 0)", VT_BOOL},
      {L"COALESCE(b, 0)", VT_I4},
      {L"CASE WHEN b = 1 THEN 0 ELSE m END", VT_CY},
      {L"CASE WHEN b = 0 THEN NULL ELSE v END", VT_BSTR},
      {L"CAST(MAX(CASE WHEN v = 'a' THEN 0 ELSE 1 END) AS bit)", VT_BOOL},
      {L"(SELECT MAX(s) FROM T)", VT_I2},
      {L"CAST(d AS datetime2)", VT_DATE},
      {L"CAST(m AS smallmoney) + 1", VT_CY},
      {L"CAST(i AS real) * 2", VT_R4},
      {L"CAST(i AS real) * 2e0", VT_R8},
      {L"N'a' + v", VT_BSTR},
      {L"@@spid", VT_I4},
  };
  for (const auto& [expression, type] : cases) {
    const tsql::Result result = session_->Execute(base::Format(L"SELECT %ls FROM T", expression))[0];
    EXPECT_EQ(result.rows->At(0, 0).vt(), type) << base::ToUtf8(expression);
    EXPECT_EQ(tsql::VariantTypeOf((*result.columns)[0].type), type) << base::ToUtf8(expression);
  }
}

TEST_F(ExpressionTest, ComputeNumbersExactly) {
  ExpectValues({
      {L"1 + 2 * 3 - -4", "11"},
      {L"-7 / 2", "-3"},
      {L"-7 % 2", "-1"},
      {L"7 / 2.0", "3.5"},
      {L"6 & 3 | 8", "10"},
      {L"'12' + 1", "13"},
      {L"1 + NULL", "NULL"},
      {L"1 / 0", "!command"},
      {L"2147483647 + 1", "!overflow"},
      {L"'a' + 1", "!convert"},
      {L"'a' - 'b'", "!command"},
      {L"CAST(922337203685477.5807 AS money) - $0.0001", "922337203685477.5806"},
      {L"CAST(922337203685477.5807 AS money) + $0.0001", "!overflow"},
      {L"$10 / 3", "3.3333"},
      {L"CONVERT(varchar, $100.01 * 4.3217)", "432.21321700"},
      {L"CONVERT(money, ROUND($0.0001 * 49.99999, 2))", "0.0000"},
      {L"CONVERT(varchar, $1 / 3.0) + ' ' + CONVERT(varchar, 1.0 / 3)", "0.3333333 0.333333"},
      {L"STR(2.5, 2) + STR(-0.125, 6, 2) + STR(2.4, 2)", " 3 -0.13 2"},
      {L"DATENAME(month, CONVERT(datetime, '01-02-2024', 110)) + DATENAME(dw, '20240107')",
       "styczeńniedziela"},
      {L"$0.0015 * $0.1", "0.0002"},
      {L"CONVERT(money, $100.05 * 0.23)", "23.0115"},
      {L"ROUND(-$2.345, 2)", "-2.3500"},
      {L"ROUND(1.999, 2, 1)", "1.99"},
      {L"ROUND(150, -2)", "200"},
      {L"FLOOR(-1.5) * CEILING(2.1)", "-6"},
      {L"ABS(-3) * SIGN(-0.5) + POWER(2, 10)", "1021"},
  });
}

TEST_F(ExpressionTest, KeepThePrecisionAndScaleOfDecimals) {
  ExpectValues({
      {L"ROUND(748.58, -3)", "!overflow"},
      {L"CONVERT(varchar, ROUND(CAST(748.58 AS decimal(6,2)), -3)) + ' ' + CONVERT(varchar, ROUND(748.58, "
       L"-4))",
       "1000.00 0.00"},
      {L"CONVERT(varchar, 1.0 / 3) + ' ' + CONVERT(varchar, 1.23456 * 1.23456) + ' ' + CONVERT(varchar, 7 / "
       L"2.0)",
       "0.333333 1.5241383936 3.500000"},
      {L"CONVERT(varchar, SIGN(-0.5)) + ' ' + CONVERT(varchar, CAST(999.99 AS decimal(5,2)) + 1)",
       "-1.0 1000.99"},
      {L"DATALENGTH(748.58) * 100 + DATALENGTH(CAST(1 AS decimal(20,0)))", "513"},
      {L"CAST(1 AS decimal(25,8)) * 123456789012", "!overflow"},
      {L"CAST(1 AS decimal(38,20))", "!command"},
      {L"922337203685477.5808", "!command"},
      {L"-9223372036854775808", "-9223372036854775808"},
      {L"CAST(-922337203685477.5808 AS money)", "-922337203685477.5808"},
      {L"CAST(' $2.56789' AS money) + CAST('-€2.5' AS money) + CAST('$-1' AS smallmoney)", "-0.9321"},
  });
  Run(L"CREATE TABLE N (n numeric(5,2)) INSERT N VALUES (999.99)");
  Expect({
      {L"UPDATE N SET n = n + 1", "!overflow"},
      {L"INSERT N VALUES (ROUND(999.99, 0))", "!overflow"},
      {L"DECLARE @n numeric(5,2) = 999.995", "!overflow"},
      {L"DECLARE @i int = 3 SELECT CONVERT(varchar, 1.0 / @i), CONVERT(varchar, n) FROM N",
       "0.333333333333,999.99"},
      {L"SELECT CONVERT(varchar, AVG(n)) + ' ' + CONVERT(varchar, SUM(n) + 100000) FROM N",
       "999.990000 100999.99"},
      // An integer that is written out counts with its own digits, whatever plan its batch's shape has.
      {L"SELECT CONVERT(varchar, 1.0 / 3)", "0.333333"},
      {L"SELECT CONVERT(varchar, 1.0 / 123456)", "0.00000810"},
  });
}

TEST_F(ExpressionTest, Convert) {
  ExpectValues({
      {L"CONVERT(bit, -1)", "true"},
      {L"CONVERT(int, 2.9)", "2"},
      {L"CONVERT(int, $2.5)", "3"},
      {L"CONVERT(int, ' 007 ')", "7"},
      {L"CONVERT(int, '')", "0"},
      {L"CONVERT(int, '1.5')", "!convert"},
      {L"TRY_CAST('x' AS int)", "NULL"},
      {L"CONVERT(money, '1,5')", "!convert"},
      {L"CONVERT(tinyint, 256)", "!overflow"},
      {L"CONVERT(decimal(4,2), 99.995)", "!overflow"},
      {L"CONVERT(varchar, -0.50)", "-0.50"},
      {L"CONVERT(varchar, -$1234567.891, 1)", "-1,234,567.89"},
      {L"CONVERT(varchar(2), 123) + CONVERT(char(2), 123)", "** "},
      {L"CONVERT(nvarchar(2), 123)", "!overflow"},
      {L"CONVERT(varchar(2), 1.5)", "!overflow"},
      {L"CAST('ab' AS char(4)) + '|'", "ab  |"},
      {L"CONVERT(datetime, '2024-02-30')", "!convert"},
      {L"CONVERT(datetime, 1)", "1900-01-02"},
      {L"CONVERT(datetime, '01/02/2024', 101)", "2024-01-02"},
      {L"CAST(CAST('20240229 13:14:15.016' AS datetime) AS date)", "2024-02-29"},
      {L"CONVERT(varchar(10), CAST('20240229 13:14' AS datetime), 120)", "2024-02-29"},
      {L"CONVERT(varchar, CAST('20240209' AS datetime), 104)", "09.02.2024"},
  });
}

TEST_F(ExpressionTest, HoldBinaryValuesAsBytes) {
  Run(L"CREATE TABLE B (f binary(4), v varbinary(4)) INSERT B VALUES (0x0102, 0x0102)");
  ExpectValues({
      {L"SUBSTRING(CAST('def' AS varbinary(10)), 1, 2)", "0x6465"},
      {L"CAST('ab' AS binary(4))", "0x61620000"},
      {L"DATALENGTH(CAST('ab' AS binary(10))) * 100 + DATALENGTH(0x0102)", "1002"},
      {L"CONVERT(varchar, 0x6465) + CONVERT(varchar, 0x6465, 1) + CONVERT(varchar, 0x6465, 2)",
       "de0x64656465"},
      {L"CONVERT(varbinary, '0x6465', 1) + CONVERT(varbinary, '6465', 2)", "0x64656465"},
      {L"CONVERT(varbinary, '0x646', 1)", "!convert"},
      {L"CONVERT(varbinary, 'de', 3)", "!command"},
      {L"CAST(0x0102030405 AS int)", "33752069"},
      {L"CAST(0xFFFF AS smallint) * 1000 + CAST(0x0102 AS tinyint)", "-998"},
      {L"CAST(256 AS binary(1))", "0x00"},
      {L"CAST(-1 AS binary(6))", "0x0000FFFFFFFF"},
      {L"CAST(1 AS varbinary)", "0x00000001"},
      {L"CAST($1 AS varbinary)", "0x0000000000002710"},
      {L"CAST(0x2710 AS money)", "1.0000"},
      {L"0x01 + 0x02", "0x0102"},
      {L"0x41 + 'b'", "Ab"},
      {L"CAST(1.5 AS varbinary)", "!command"},
  });
  ExpectConditions({
      {L"0x41 = 'a'", "yes"},
      {L"0x0100 > 0x01 AND 0x02 > 0x0100", "yes"},
      {L"0x00000001 = 1", "yes"},
  });
  Expect({
      {L"SELECT f, v, DATALENGTH(f), SUBSTRING(f, 2, 9) FROM B", "0x01020000,0x0102,4,0x020000"},
      {L"INSERT B (v) VALUES (0x0102030405)", "!overflow"},
  });
}

TEST_F(ExpressionTest, KeepTheFractionsAndRangeOfEachDateType) {
  ExpectValues({
      {L"CONVERT(varchar(30), CAST('2024-02-29 13:14:15.1234567' AS datetime2), 121)",
       "2024-02-29 13:14:15.1234567"},
      {L"CAST(CAST('2024-02-29 13:14:15.1235' AS datetime2(3)) AS varchar(30))", "2024-02-29 13:14:15.124"},
      {L"CAST(CAST('2024-02-29 13:14:15.5' AS datetime2(0)) AS varchar(30))", "2024-02-29 13:14:16"},
      {L"CONVERT(varchar(30), CAST('20240229 13:14:15.002' AS datetime), 121) + ' ' + "
       L"CONVERT(varchar(30), CAST('20240229 13:14:15.005' AS datetime), 114)",
       "2024-02-29 13:14:15.003 13:14:15:007"},
      {L"CAST('2024-02-29 23:59:59.999' AS datetime)", "2024-03-01"},
      {L"CAST('2024-02-29 13:14:15.1234' AS datetime)", "!convert"},
      {L"CAST(CAST(CAST('2024-02-29 13:14:15.003' AS datetime) AS datetime2) AS varchar(30))",
       "2024-02-29 13:14:15.0033333"},
      {L"CAST('1700-01-01' AS datetime)", "!overflow"},
      {L"CAST(CAST('1700-01-01' AS datetime2(0)) AS varchar(30))", "1700-01-01 00:00:00"},
      {L"CONVERT(varchar(30), DATEADD(ms, 1, CAST('20240101' AS datetime2)), 121)",
       "2024-01-01 00:00:00.0010000"},
      {L"DATEADD(ms, 2, CAST('20240101' AS datetime))", "2024-01-01 00:00:00.003"},
      {L"CAST('20240101 00:00:00.003' AS datetime) + CAST('19000101 00:00:00.003' AS datetime)",
       "2024-01-01 00:00:00.007"},
      {L"DATEADD(day, 1, CAST('20240101' AS date))", "2024-01-02"},
      {L"DATEADD(hour, 1, CAST('20240101' AS date))", "!command"},
      {L"CAST('20240101' AS date) + 1", "!command"},
      {L"DATEPART(ms, CAST('20240101 00:00:00.0079' AS datetime2)) + YEAR(CAST('17000101' AS datetime2))",
       "1707"},
      {L"DATEDIFF(ms, CAST('20240101' AS datetime), CAST('20240101 00:00:00.0109' AS datetime2))", "10"},
      {L"DATALENGTH(CAST('20240101' AS date)) * 10 + DATALENGTH(CAST('20240101' AS datetime2(2)))", "36"},
      {L"ISDATE('2024-02-29 13:14:15.1234') * 10 + ISDATE('Feb 29 2024 1:14PM')", "1"},
      {L"ISDATE(CAST('20240101' AS datetime2))", "!command"},
  });
  ExpectConditions({
      {L"CAST('20240101 00:00:00.003' AS datetime) = CAST('20240101 00:00:00.0033333' AS datetime2)", "yes"},
      {L"CAST('20240101 00:00:00.003' AS datetime) > CAST('20240101 00:00:00.003' AS datetime2)", "yes"},
  });
}

TEST_F(ExpressionTest, KeepTheRangeAndSizeOfSmallAndUnicodeTypes) {
  ExpectValues({
      {L"CAST(214748.3647 AS smallmoney)", "214748.3647"},
      {L"CAST(214748.3648 AS smallmoney)", "!overflow"},
      {L"CAST(200000 AS smallmoney) + CAST(100000 AS smallmoney)", "!overflow"},
      {L"CAST(-214748.3648 AS smallmoney) - $1", "-214749.3648"},
      {L"CAST(CAST(1.1 AS real) AS float)", "1.10000002384"},
      {L"CAST(CAST(1.1 AS real) AS varchar) + CONVERT(varchar, CAST(1.1 AS real) * 3)", "1.13.3"},
      {L"CAST(1e39 AS real)", "!overflow"},
      {L"DATALENGTH(CAST(1 AS real)) * 100 + DATALENGTH(1e0) * 10 + DATALENGTH(CAST(1 AS smallmoney))",
       "484"},
      {L"DATALENGTH(N'żółw') * 100 + DATALENGTH('żółw') * 10 + DATALENGTH(N'\U0001F600')", "844"},
      {L"CAST(N'ab' AS nchar(4)) + '|'", "ab  |"},
      {L"CAST(N'de' AS varbinary)", "0x64006500"},
      {L"CAST(0x64006500 AS nvarchar) + CAST(0x6465 AS varchar)", "dede"},
      {L"CAST(N'abcde' AS nvarchar(4001))", "!command"},
  });
  Run(L"CREATE TABLE S (m smallmoney, r real, n nvarchar(3), c nchar(3), d datetime2(3)) "
      L"INSERT S VALUES (1.5, 0.1, N'ą', N'ą', '20240229 13:14:15.1235')");
  Expect({
      {L"SELECT m, CAST(r AS float), n + c + '|', DATALENGTH(n) + DATALENGTH(c), CONVERT(varchar(30), d, "
       L"121) FROM S",
       "1.5000,0.10000000149,ąą  |,8,2024-02-29 13:14:15.124"},
      {L"SELECT SUM(m) + 300000, AVG(m), SUM(r) FROM S", "300001.5000,1.5000,0.10000000149"},
      {L"INSERT S (m) VALUES (300000)", "!overflow"},
      {L"INSERT S (n) VALUES (N'abcd')", "!overflow"},
  });
}

// NCHAR makes each half of a surrogate pair; the two joined are the one character, wherever they are joined.
TEST_F(ExpressionTest, JoinTheHalvesOfASurrogatePairIntoTheirCharacter) {
  ExpectValues({
      {L"STR(LEN(NCHAR(55357) + NCHAR(56832))) + STR(UNICODE(NCHAR(55357) + NCHAR(56832)), 7)",
       "         1 128512"},
      {L"DATALENGTH(N'a' + NCHAR(55357) + NCHAR(56832)) * 10 + UNICODE(NCHAR(55357)) - 55357", "60"},
      {L"NCHAR(55357) + NCHAR(56832) + N'!'", "\U0001F600!"},
  });
  // Longer than a function of the engine takes at once, with the pair where it is split.
  CString long_text = L"N''";
  for (int i = 0; i < 120; ++i) long_text += i == 21 ? L" + NCHAR(55357) + NCHAR(56832)" : L" + N'a'";
  Run(L"CREATE TABLE H (t nvarchar(300)) "
      L"INSERT H VALUES (NCHAR(55357) + NCHAR(56832)), (NCHAR(55357)) "
      L"INSERT H SELECT t + NCHAR(56832) FROM H WHERE t = NCHAR(55357)");
  Expect({
      {L"SELECT LEN(t), UNICODE(t) FROM H ORDER BY UNICODE(t)", "1,55357;1,128512;1,128512"},
      {L"SELECT CAST(t AS varbinary(8)) FROM H WHERE t = N'\U0001F600'", "0x3DD800DE;0x3DD800DE"},
      {base::Format(L"SELECT LEN(%1$ls), UNICODE(SUBSTRING(%1$ls, 22, 1))", long_text).c_str(), "120,128512"},
  });
  // A half that the session holds, in a variable, reaches the engine as a half.
  constexpr TextView kHalfInAVariable =
      L"DECLARE @h nvarchar(2) = NCHAR(56832) INSERT H VALUES (@h) SELECT UNICODE(t) FROM H WHERE t = @h";
  if (!test::OnPostgresql()) {
    EXPECT_EQ(Answer(kHalfInAVariable), "56832");
  } else {
    // The server keeps only whole characters of what it is sent.
    EXPECT_THAT(base::ToUtf8(Failure(kHalfInAVariable).Description()),
                testing::HasSubstr("Serwer bazy danych nie przyjmuje połowy znaku (56832)"));
  }
}

TEST_F(ExpressionTest, TryConvertGivesNullOnlyForAValueThatDoesNotConvert) {
  ExpectValues({
      {L"TRY_CAST(256 AS tinyint)", "NULL"},
      {L"TRY_CONVERT(date, '2024-02-30')", "NULL"},
      {L"TRY_CONVERT(datetime, '13:00 PM')", "NULL"},
      {L"TRY_CONVERT(date, 123)", "!command"},
      {L"TRY_CAST(CAST('20240101' AS date) AS int)", "!command"},
      {L"TRY_CONVERT(float, 0x01)", "!command"},
      {L"TRY_CONVERT(varchar, GETDATE(), 999)", "!command"},
      {L"TRY_CONVERT(varchar, GETDATE(), 130)", "!command"},
      {L"TRY_CONVERT(varchar, CAST('20240101' AS date), 108)", "!command"},
      {L"TRY_CONVERT(varbinary, 'ab', 3)", "!command"},
      {L"CONVERT(int, CAST('20240101 18:00' AS datetime))", "45291"},
      {L"CONVERT(float, CAST('19000101 00:00:00.003' AS datetime)) * 300 * 86400", "1"},
  });
  Run(L"CREATE TABLE C (i int, b varbinary(10))");
  Expect({
      {L"INSERT C (i) VALUES (GETDATE())", "!command"},
      {L"INSERT C (b) VALUES ('ab')", "!command"},
      {L"DECLARE @i int = GETDATE()", "!command"},
      {L"DECLARE @i int SELECT @i = GETDATE()", "!command"},
      {L"INSERT C VALUES (CONVERT(int, CAST('19000102' AS datetime)), CONVERT(varbinary, 'ab')) "
       L"DECLARE @d date = NULL SELECT i, b, @d FROM C",
       "1,0x6162,NULL"},
  });
}

TEST_F(ExpressionTest, ReadAndWriteTheStylesOfDatesAndFloats) {
  ExpectValues({
      {L"CONVERT(datetime, 'Feb 29 2024  1:14:15:017PM', 109)", "2024-02-29 13:14:15.017"},
      {L"CONVERT(varchar(30), CAST('20240229 13:14:15.017' AS datetime), 109)", "Feb 29 2024  1:14:15:017PM"},
      {L"CONVERT(varchar(30), CAST('20240229 13:14:15' AS datetime), 126)", "2024-02-29T13:14:15"},
      {L"CONVERT(varchar(30), CAST('20240209 00:00' AS datetime), 100)", "Feb  9 2024 12:00AM"},
      {L"CAST('2024-02-29 1:14 PM' AS datetime) + CAST('12:30AM' AS datetime)", "2024-02-29 13:44:00.000"},
      {L"CAST('29 February 2024' AS date) + CAST('Feb 2024' AS datetime)", "!command"},
      {L"CAST('29 February 2024' AS date)", "2024-02-29"},
      {L"CONVERT(datetime, '02/29/24 2PM', 1)", "2024-02-29 14:00:00.000"},
      {L"CONVERT(datetime, '2024-02-29T13:14:15Z')", "2024-02-29 13:14:15.000"},
      {L"CONVERT(varchar, 1234567e0) + ' ' + CONVERT(varchar(30), 1.5e0, 1) + ' ' + CONVERT(varchar(30), "
       L"1.5e0, 2)",
       "1.23457e+006 1.5000000e+000 1.500000000000000e+000"},
      {L"CONVERT(varchar(30), 0.1e0, 3)", "1.0000000000000001e-001"},
      {L"CONVERT(varchar(30), 0.1e0, 126)", "!command"},
  });
}

TEST_F(ExpressionTest, CallFunctions) {
  ExpectValues({
      {L"LEN(N'żółć  ')", "4"},
      {L"UPPER('żółć') + LOWER('ŁĄ')", "ŻÓŁĆłą"},
      {L"LTRIM(RTRIM('  it''s ')) + '|'", "it's|"},
      {L"SUBSTRING('żółć', 0, 3) + SUBSTRING('abc', 3, 9) + SUBSTRING('abc', 9, 1)", "żóc"},
      {L"LEFT('abc', -1)", "!command"},
      {L"RIGHT(REPLICATE('0', 5) + CAST(42 AS varchar), 5)", "00042"},
      {L"CHARINDEX('Ł', 'ałał', 3) * 10 + CHARINDEX('x', 'a')", "40"},
      // Only letters have another case: a sign that differs from another in the same bit does not.
      {L"CHARINDEX('i', N'xı') * 1000 + CHARINDEX('@', '`@') * 100 + CHARINDEX('[', '{[') * 10 + "
       L"CHARINDEX('z', 'Z')",
       "2221"},
      {L"PATINDEX('%[0-9]%', 'ab1')", "3"},
      {L"REPLACE('aAb', 'a', 'aa') + REVERSE('12') + STUFF('abc', 2, 1, '--')", "aaaab21a--c"},
      {L"STR(3.14159, 6, 2)", "  3.14"},
      {L"CONCAT('a', NULL, 1) + CHAR(65)", "a1A"},
      {L"'a' + NULL", "NULL"},
      {L"COALESCE(NULL, NULLIF(1, 1), IIF(1 < 2, 7, 8))", "7"},
      {L"CASE 2 WHEN 1 THEN 1 / 0 WHEN 2 THEN 5 END", "5"},
      {L"DATEADD(month, 1, '20240131')", "2024-02-29"},
      {L"DATEADD(year, 9000, '20240131')", "!overflow"},
      {L"DATEDIFF(day, '20231231 23:59', '20240101') + DATEDIFF(yy, '20231231', '20240101')", "2"},
      {L"YEAR('20240229') + MONTH('20240229') + DATEPART(dy, '20240229')", "2086"},
      {L"EOMONTH(DATEFROMPARTS(2023, 2, 3))", "2023-02-28"},
      {L"ISDATE('20230229')", "0"},
      {L"BRAK(1)", "!command"},
      {L"LEN('a', 'b')", "!command"},
  });
}

TEST_F(ExpressionTest, CompareWithThreeValuesAndPolishOrder) {
  ExpectConditions({
      {L"'ŻÓŁĆ  ' = 'żółć'", "yes"},
      {L"'a' = 'ą'", "no"},
      {L"'az' < 'ąa' AND 'ąz' < 'b' AND 'lz' < 'ł' AND 'ł' < 'M' AND 'zz' < 'ź' AND 'ź' < 'Ż'", "yes"},
      {L"'201' < '201-1' AND '201-9' < '2010' AND '2019' < '201A'", "yes"},
      {L"'10' > 9", "yes"},
      {L"0.1 + 0.2 = 0.3", "yes"},
      {L"GETDATE() > '20000101'", "yes"},
      {L"NULL = NULL", "NULL"},
      {L"1 = NULL OR 1 = 1", "yes"},
      {L"1 = NULL AND 1 = 0", "no"},
      {L"1 NOT IN (2, NULL)", "NULL"},
      {L"'Ą' IN ('b', 'ą ')", "yes"},
      {L"2 NOT BETWEEN 1 AND 2", "no"},
      {L"NULL IS NOT NULL", "no"},
      {L"'abc  ' LIKE 'A_C'", "yes"},
      {L"'abc' LIKE 'abc '", "no"},
      {L"'abcabd' LIKE '%ab[^c]'", "yes"},
      {L"'ab' LIKE 'a%b%c'", "no"},
      {L"'' LIKE '%'", "yes"},
      {L"'5%[' LIKE '_[%][[]'", "yes"},
      {L"'a_' LIKE 'a!_' ESCAPE '!' AND 'ab' NOT LIKE 'a!_' ESCAPE '!'", "yes"},
      {L"123 LIKE '1%'", "yes"},
  });
}

TEST(CoerceTest, GivesTheValueThatAColumnWouldHold) {
  using tsql::TypeKind;
  EXPECT_EQ(tsql::Coerce(-1, {TypeKind::kBit}), Variant(true));
  EXPECT_EQ(tsql::Coerce(L"12,5", {TypeKind::kMoney}), Variant(base::Money::FromScaled(125'000)));
  EXPECT_EQ(tsql::Coerce(L"abc  ", {TypeKind::kVarChar, 3}), Variant(L"abc"));
  EXPECT_EQ(tsql::Coerce(Variant(), {TypeKind::kInt}), Variant::Null());
  EXPECT_RAISES(tsql::Coerce(L"abcd", {TypeKind::kVarChar, 3}), DB_E_DATAOVERFLOW);
  EXPECT_RAISES(tsql::Coerce(1e300, {TypeKind::kMoney}), DB_E_DATAOVERFLOW);
  // A client's date is exact to the millisecond; a datetime keeps 300ths of a second.
  const base::DateTime moment = *base::DateTime::FromParts({2024, 2, 29, 13, 14, 15, 1});
  EXPECT_EQ(tsql::Coerce(moment, {TypeKind::kDateTime2, -1, 7}), Variant(moment));
  EXPECT_EQ(tsql::Coerce(moment, {TypeKind::kDateTime}), Variant(moment.AddMilliseconds(-1)));
  EXPECT_EQ(tsql::Coerce(0.1, {TypeKind::kReal}).vt(), VT_R4);
}

}  // namespace
