#include "module/moduleui/service/grid_tokens.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/filter_dlg.h"
#include "tests/module/moduleui/test_service.h"

namespace test::goods {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(GridTokensTest, AValueNeverChangesTheStatement) {
  const std::map<CString, std::vector<Variant>> columns = {{L"id", {7}},
                                                           {L"minus", {-7}},
                                                           {L"evil", {L"x'] --\n*/"}},
                                                           {L"token", {L"{1.id}"}},
                                                           {L"none", {Variant::Null()}},
                                                           {L"many", {L"A", Variant::Null(), L"B"}}};
  const std::pair<TextView, TextView> cases[] = {
      {L"{1.id},{ 1.id }{1.minus}", L"7,7(-7)"},
      {L"{1.token} {1.id}", L"'{1.id}' 7"},
      {L"{1.evil}", L"'x''] --\n*/'"},
      {L"'it''s {1.evil}' {1.many}", L"'it''s x''] --\n*/' 'A', 'B'"},
      {L"[a]]{1.evil}]", L"[a]]x']] --\n*/]"},
      {L"'{1.many}{1.none}' {1.none}", L"'A, B' NULL"},
      {L"-- it's {1.evil}\n/* /* */ {1.evil} */{1.many}", L"-- it's {1.evil}\n/* /* */ {1.evil} */'A', 'B'"},
      {L"{x} {} {.id} {Kod d'Arc} {1.many} {1.id", L"{x} {} {.id} {Kod d'Arc} 'A', 'B' {1.id"},
  };
  for (const auto& [sql, expected] : cases)
    EXPECT_EQ(FillGridTokens(sql, [&](LONG, const CString& column) { return columns.at(column); }).value(),
              expected);
}

TEST(GridTokensTest, AStatementThatRunsATextTakesOnlyNumbers) {
  const auto accepts = [](TextView sql, const Variant& value) {
    return SUCCEEDED(com::Guarded([&] {
      FillGridTokens(sql, [&](LONG, const CString&) {
        return std::vector<Variant>{1, Variant::Null(), value};
      });
    }));
  };
  for (const TextView built : {
           L"EXEC('SELECT ''{1.x}''')",
           L"execute /* it's */ -- (\n\u00A0('SELECT ' + {1.x})",
           L"DECLARE @s varchar(99) = {1.x} EXEC (@s)",
           L"EXEC dbo.[sp_executesql] N'SELECT 1 -{1.x}'",
           L"EXEC sp_executesql N'SELECT {1.x}, @p', N'@p int', 1",
           L"EXEC sp_executesql N'SELECT @p', N'@p int = {1.x}', DEFAULT",
           L"SET @s = {1.x} EXEC sp_executesql @s, N'@p int', 1",
           L"EXEC sp_executesql N'EXEC(''SELECT '' + @p)', N'@p varchar(99)', {1.x}",
           L"EXEC [{1.x}]",
       }) {
    EXPECT_TRUE(accepts(built, 7)) << CString(built);
    for (const Variant& value : {Variant(L"7"), Variant(-7), Variant(1.5)})
      EXPECT_FALSE(accepts(built, value)) << CString(built);
  }
  for (const TextView plain : {L"EXEC spFlaguj {1.x}", L"SELECT 'EXEC(', {1.x} -- EXEC(",
                               L"EXEC sp_executesql N'SELECT @p', '@p varchar(99)', @p = '{1.x}'"}) {
    EXPECT_TRUE(accepts(plain, L"a'b")) << CString(plain);
  }
}

class SqlExtensionTest : public ServiceTest {
 protected:
  HRESULT Run(TextView statement, bool multiple = false) {
    Sql(
        SqlText(L"DELETE FROM roz_RozszerzenieSql "
                L"INSERT INTO roz_RozszerzenieSql VALUES (1, '%ls', %d, 'Gotowe.', 1, 'Zmiana')",
                SqlOkStringW(statement), multiple));
    return service_->RunSqlExtension(1);
  }
};

TEST_F(SqlExtensionTest, TakesRowValuesAndParametersAndRefreshes) {
  Sql(L"UPDATE t_Goods SET g_Name = 'a''; DELETE FROM t_Goods --{x}' WHERE g_Id = 1");
  Open();
  EXPECT_EQ(Run(L"UPDATE t_Goods SET g_Name = 'b' WHERE g_Name = '{1.g_Name}'"), S_OK);
  EXPECT_THAT(Names(), ElementsAre(L"b", L"młotek", L"transport"));
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Gotowe."));

  grid().ClickRow(3, Grid::Click::kCtrl);
  user_.ExpectDialog([](Window& dialog) {
    EXPECT_EQ(dialog.Caption(), L"Zmiana");
    dialog.Type(CFilterDlg::kFirstValueId, L"z");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(L"UPDATE t_Goods SET g_Name = {Nazwa} WHERE g_Id IN ({1.g_Id})", true), S_OK);
  EXPECT_THAT(Names(), ElementsAre(L"młotek", L"z", L"z"));
}

TEST_F(SqlExtensionTest, ACellValueNeverBecomesAParameter) {
  Sql(L"UPDATE t_Goods SET g_Name = '{x=; DELETE FROM t_Goods --}' WHERE g_Id = 1");
  Open();
  grid().ClickRow(grid().RowOf(L"Nazwa", L"{x=; DELETE FROM t_Goods --}"));
  EXPECT_EQ(Run(L"/* /* */ it's */ UPDATE t_Goods SET g_Name = 'b' WHERE g_Name = '{1.g_Name}'"), S_OK);
  EXPECT_THAT(Names(), ElementsAre(L"b", L"młotek", L"transport"));
}

TEST_F(SqlExtensionTest, ATextReachesAnInnerStatementOnlyAsItsParameter) {
  constexpr TextView kEvil = L"'' DELETE FROM t_Goods --";
  Sql(SqlText(L"UPDATE t_Goods SET g_Name = '%ls' WHERE g_Id = 1", SqlOkStringW(kEvil)));
  Open();
  grid().ClickRow(grid().RowOf(L"Nazwa", kEvil));
  EXPECT_EQ(Run(L"EXEC('SELECT {1.g_Name}')"), S_FALSE);
  user_.ExpectDialog([&](Window& dialog) {
    dialog.Type(CFilterDlg::kFirstValueId, kEvil);
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(L"EXEC('SELECT ' + {Nazwa})"), S_FALSE);
  EXPECT_THAT(user_.TakeMessageTexts(), testing::SizeIs(2));

  EXPECT_EQ(Run(L"EXEC sp_executesql N'UPDATE t_Goods SET g_Name = ''b'' WHERE g_Name = @n', "
                L"N'@n varchar(50)', {1.g_Name}"),
            S_OK);
  EXPECT_THAT(Names(), ElementsAre(L"b", L"młotek", L"transport"));
}

TEST_F(SqlExtensionTest, LeavesNoTransactionOpen) {
  Open();
  for (const TextView rest : {L"INSERT INTO t_Goods VALUES (2, 'x', 0) COMMIT", L""}) {
    EXPECT_EQ(Run(L"BEGIN TRAN DELETE FROM t_Goods WHERE g_Id = 1 " + CString(rest)), S_FALSE);
    EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Serwer SQL zwrócił błąd:"));
    EXPECT_EQ(Rows(L"SELECT COUNT(*), @@TRANCOUNT FROM t_Goods"), "3|0");
  }
  EXPECT_EQ(Run(L"BEGIN TRAN DELETE FROM t_Goods WHERE g_Id = 1 COMMIT"), S_OK);
  EXPECT_EQ(grid().RowCount(), 2);
}

TEST_F(SqlExtensionTest, SaysWhyItDidNotRun) {
  const auto refusal = [this](TextView statement) {
    EXPECT_EQ(Run(statement), S_FALSE);
    return user_.TakeMessageTexts();
  };
  EXPECT_THAT(refusal(L"DELETE FROM t_Goods WHERE g_Id = {1.g_Id}"),
              ElementsAre(HasSubstr(L"Nie znaleziono grida")));
  Open();
  EXPECT_THAT(refusal(L"DELETE FROM t_Goods WHERE g_Id = {2.g_Id}"),
              ElementsAre(HasSubstr(L"Nie znaleziono grida")));
  EXPECT_THAT(refusal(L"DELETE FROM t_Brak"), ElementsAre(L"Serwer SQL zwrócił błąd:"));
  user_.ExpectDialog([](Window& dialog) { dialog.Click(IDCANCEL); });
  EXPECT_THAT(refusal(L"DELETE FROM t_Goods WHERE g_Name <> {Nazwa}"), IsEmpty());
  service_->view()->SetCondition(L"1 = 0");
  EXPECT_THAT(refusal(L"DELETE FROM t_Goods WHERE g_Id = {1.g_Id}"),
              ElementsAre(HasSubstr(L"na liście numer 1.")));

  EXPECT_EQ(service_->RunSqlExtension(2), S_OK);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM t_Goods"), "3");
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

}  // namespace
}  // namespace test::goods
