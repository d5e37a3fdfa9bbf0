#include "module/host/sql/ado_komenda.h"
#include "module/host/sql/uslugi_sql.h"
#include "tests/support/host/test_host.h"

namespace {

using AdoKomendaTest = test::HostTest;

TEST_F(AdoKomendaTest, BindsTheOutputFirstAndTheInputsInOrder) {
  constexpr TextView kQuery = L"SELECT ? = flg_Text FROM fl__Flagi WHERE flg_IdGrupy = ? AND flg_Text LIKE ?";
  CAdoKomenda command(connection_, adVarChar, 50);
  command.DodajParametr(26);
  command.DodajParametr(adVarChar, 50, L"Do %");
  EXPECT_EQ(command.Wykonaj(kQuery), L"Do uzupełnienia");

  command.Utworz(connection_, adVarChar, 50);
  command.DodajParametr(26);
  command.DodajParametr(adVarChar, 50, L"' OR ''='");
  EXPECT_TRUE(command.Wykonaj(kQuery).IsNull());
}

TEST_F(AdoKomendaTest, OnlyOtworzRSAnswersItsFailure) {
  EXPECT_RAISES(CAdoKomenda().Wykonaj(L"SELECT ? = 1"), E_POINTER);
  EXPECT_RAISES(CAdoKomenda(connection_).Wykonaj(L"SELECT ? = x FROM nie_ma"), DB_E_NOTABLE);
  EXPECT_EQ(CAdoKomenda(connection_).OtworzRS(L"SELECT ? = x FROM nie_ma"), DB_E_NOTABLE);
}

class UslugiSqlTest : public test::HostTest {
 protected:
  boost::shared_ptr<Tools::Sql::IUslugiSql> sql_ = Tools::Sql::UtworzUslugiSql();
};

TEST_F(UslugiSqlTest, RunsProceduresAndQueriesWithParameters) {
  Sql(L"CREATE PROCEDURE spPodwoj @a int, @b int OUTPUT AS SET @b = 2 * @a");
  const _CommandPtr procedure = sql_->UtworzKomendeProcedury(L"spPodwoj");
  const _ParameterPtr input = sql_->DodajParametrWejsciowy(procedure, L"@a", adInteger, 4, 1);
  const _ParameterPtr output = sql_->DodajParametrWyjsciowy(procedure, L"@b", adInteger, 4);
  sql_->UstawWartosc(input, 21);
  Variant result;
  EXPECT_TRUE(sql_->Wykonaj(procedure));
  EXPECT_TRUE(sql_->PobierzWartosc(output, &result));
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(sql_->PobierzWartosc(nullptr, &result));

  const _CommandPtr query =
      sql_->UtworzKomende(L"SELECT flg_Id FROM fl__Flagi WHERE flg_IdGrupy = ? ORDER BY 1");
  sql_->DodajParametr(query, L"", adInteger, 4, 26);
  EXPECT_EQ(test::RowsText(sql_->OtworzRecordset(query, adOpenStatic, adLockReadOnly)), "4; 5");
}

TEST_F(UslugiSqlTest, CountsRowsOnlyWhenTheCommandSucceedsAndReportsThem) {
  LONG count = -7;
  EXPECT_FALSE(sql_->WykonajPodajLiczbeRekordow(sql_->UtworzKomende(L"DELETE FROM nie_ma"), &count));
  EXPECT_FALSE(sql_->WykonajPodajLiczbeRekordow(sql_->UtworzKomende(L"DECLARE @x int"), &count));
  EXPECT_EQ(count, -7);
  EXPECT_TRUE(sql_->WykonajPodajLiczbeRekordow(sql_->UtworzKomende(L"DELETE FROM fl__Flagi WHERE flg_Id > 3"),
                                               &count));
  EXPECT_EQ(count, 2);
}

TEST_F(UslugiSqlTest, ChecksSyntaxWithoutRunningAndThenRunsAgain) {
  EXPECT_TRUE(sql_->SprawdzSkladnie(sql_->UtworzKomende(L"DELETE FROM fl__Flagi")));
  EXPECT_FALSE(sql_->SprawdzSkladnie(sql_->UtworzKomende(L"DELETE FROM fl__Flagi WHRE flg_Id = 1")));
  EXPECT_RAISES(sql_->SprawdzSkladnie(nullptr), E_POINTER);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM fl__Flagi"), "5");
}

TEST_F(UslugiSqlTest, MakesNoCommandOnAClosedConnection) {
  host_.reset();
  EXPECT_RAISES(sql_->UtworzKomende(L"SELECT 1"), E_UNEXPECTED);
}

}  // namespace
