#include "tests/platform/tsql/database_fixture.h"

namespace {

class FunctionTest : public test::DatabaseTest {};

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
