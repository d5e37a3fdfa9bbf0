#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "tests/platform/tsql/database_fixture.h"

namespace {

using namespace std::chrono_literals;

// A second company, with a name that needs its brackets and apostrophes doubled.
constexpr TextView kOther = L"Biuro ]O'Neill[";

class CatalogueTest : public test::DatabaseTest {
 protected:
  CatalogueTest() {
    server_->CreateDatabase(kOther);
    const auto other = server_->Connect(kOther);
    other->Execute(
        L"CREATE TABLE pd_RokObrotowy (robr_Id int PRIMARY KEY, robr_Symbol varchar(20), robr_WariantRZS "
        L"int) "
        L"INSERT pd_RokObrotowy VALUES (7, '2026', 1), (8, '2027', 2)");
    other->Execute(L"CREATE VIEW Lata AS SELECT robr_Id FROM pd_RokObrotowy");
    other->Execute(L"CREATE PROCEDURE Nic AS RETURN 0");
    Run(L"CREATE TABLE Saldo (id int PRIMARY KEY)\nGO\n"
        L"CREATE VIEW Salda AS SELECT id FROM Saldo\nGO\n"
        L"CREATE PROCEDURE Zeruj AS DELETE Saldo\nGO\n"
        L"CREATE FUNCTION Jeden () RETURNS int AS BEGIN RETURN 1 END\nGO\n"
        L"CREATE FUNCTION Wiersze (@n int) RETURNS TABLE AS RETURN SELECT id FROM Saldo WHERE id < @n\nGO\n"
        L"CREATE TYPE TKwota FROM money");
  }
};

TEST_F(CatalogueTest, TheServerListsItsDatabasesAndTellsTheirProperties) {
  Expect({
      {L"SELECT name FROM master.dbo.sysdatabases WHERE databasepropertyex(name, 'status') = 'ONLINE' "
       L"AND has_dbaccess(name) = 1 AND name != 'firma' ORDER BY name",
       "Biuro ]O'Neill["},
      {L"SELECT COUNT(*), COUNT(DISTINCT dbid) FROM master..sysdatabases", "2,2"},
      {L"SELECT databasepropertyex('FIRMA', 'Status'), databasepropertyex('firma', 'Nic'), "
       L"databasepropertyex('brak', 'Status'), has_dbaccess('brak')",
       "ONLINE,NULL,NULL,NULL"},
      {L"SELECT * FROM sysdatabases", "!no table"},
      {L"INSERT master.dbo.sysdatabases (name) VALUES ('x')", "!command"},
  });
  server_->CreateDatabase(L"nowa");
  EXPECT_EQ(Answer(L"SELECT name FROM master.dbo.sysdatabases WHERE name = 'nowa'"), "nowa");
}

TEST_F(CatalogueTest, ObjectsAreListedWithTheirKinds) {
  Run(L"CREATE TABLE #tymczasowa (a int) CREATE TABLE ##wspolna (a int)");
  Expect({
      {L"SELECT name, xtype, type, uid FROM dbo.sysobjects ORDER BY name",
       "Jeden,FN,FN,1;Salda,V ,V ,1;Saldo,U ,U ,1;Wiersze,IF,IF,1;Zeruj,P ,P ,1"},
      {L"SELECT COUNT(*) FROM sysobjects WHERE id = OBJECT_ID('Saldo') AND OBJECTPROPERTY(id, 'IsUserTable') "
       L"= 1",
       "1"},
      {L"SELECT name FROM sysobjects WHERE OBJECTPROPERTY(id, N'IsUserTable') = 0 ORDER BY name",
       "Jeden;Salda;Wiersze;Zeruj"},
      {L"SELECT OBJECTPROPERTY(OBJECT_ID('Salda'), 'IsView'), OBJECTPROPERTY(OBJECT_ID('Wiersze'), "
       L"'IsTableFunction'), OBJECTPROPERTY(OBJECT_ID('Jeden'), 'IsScalarFunction'), "
       L"OBJECTPROPERTY(OBJECT_ID('Zeruj'), 'IsProcedure'), OBJECTPROPERTY(OBJECT_ID('Saldo'), 'IsView'), "
       L"OBJECTPROPERTY(OBJECT_ID('Saldo'), 'Nic'), OBJECTPROPERTY(-5, 'IsTable')",
       "1,1,1,1,0,NULL,NULL"},
  });
  Run(L"DROP VIEW Salda");
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM sysobjects WHERE xtype = 'V'"), "0");
}

// A function called per row is looked up once, yet a change of it, here or by another session, is seen at
// the next call, and a dropped one is missing.
TEST_F(CatalogueTest, AFunctionCalledAgainIsTheOneThatStandsNow) {
  Run(L"INSERT Saldo VALUES (1), (2)");
  constexpr const wchar_t* kSum = L"SELECT SUM(dbo.Jeden()) FROM Saldo";
  EXPECT_EQ(Answer(kSum), "2");
  Run(L"ALTER FUNCTION Jeden () RETURNS int AS BEGIN RETURN 2 END");
  EXPECT_EQ(Answer(kSum), "4");
  EXPECT_EQ(Answer(L"DECLARE @a int SET @a = dbo.Jeden() "
                   L"EXEC ('ALTER FUNCTION Jeden () RETURNS int AS BEGIN RETURN 5 END') "
                   L"SELECT @a, dbo.Jeden()"),
            "2,5");
  Connect()->Execute(L"ALTER FUNCTION Jeden () RETURNS int AS BEGIN RETURN 3 END");
  EXPECT_EQ(Answer(kSum), "6");
  Connect()->Execute(L"DROP FUNCTION Jeden");
  Expect({{kSum, "!command"}, {L"SELECT dbo.Jeden()", "!command"}});
}

// The one that asks whether a database is a company of this version, and for its name.
TEST_F(CatalogueTest, ACompoundTestRunsItsSelectOnlyWhenEveryPartHolds) {
  Run(L"CREATE FUNCTION Wlasciwosci (@nazwa sysname) RETURNS TABLE AS RETURN "
      L"SELECT name, value FROM (SELECT 'drvpdm' AS name, 'true' AS value UNION ALL "
      L"SELECT 'wer', '0001.0') AS w WHERE @nazwa IS NULL OR name = @nazwa");
  constexpr TextView kTest =
      L"IF EXISTS (SELECT name, value FROM ::Wlasciwosci(NULL) WHERE name = 'drvpdm' AND value = 'true') "
      L"AND EXISTS (SELECT * FROM ::Wlasciwosci(NULL) WHERE name = 'wer' AND left(value, 4) = '%ls') "
      L"AND EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[%ls]') "
      L"AND OBJECTPROPERTY(id, N'IsUserTable') = 1) "
      L"SELECT DISTINCT value FROM ::Wlasciwosci(NULL), Saldo WHERE name = 'wer'";
  Run(L"INSERT Saldo VALUES (1), (2)");
  Expect({
      {base::Format(kTest, L"0001", L"Saldo").c_str(), "0001.0"},
      {base::Format(kTest, L"0002", L"Saldo").c_str(), ""},
      {base::Format(kTest, L"0001", L"Salda").c_str(), ""},
      {L"SELECT * FROM ::Wlasciwosci", "!command"},
  });
}

TEST_F(CatalogueTest, StatementsReadTheTablesOfAnotherDatabaseAndChangeNothingThere) {
  Expect({
      {L"SELECT robr_Symbol FROM [Biuro ]]O'Neill[].dbo.pd_RokObrotowy ORDER BY robr_Id", "2026;2027"},
      {L"DECLARE @w int, @s varchar(20) "
       L"SELECT @w = robr_WariantRZS, @s = robr_Symbol FROM [biuro ]]o'neill[]..pd_RokObrotowy WHERE robr_Id "
       L"= 8 "
       L"SELECT @w, @s, DB_NAME()",
       "2,2027,firma"},
      {L"SELECT * FROM [Biuro ]]O'Neill[].dbo.Brak", "!no table"},
  });
  const std::pair<TextView, const char*> refused[] = {
      {L"SELECT * FROM [Brak].dbo.pd_RokObrotowy", "Nie ma bazy danych 'Brak'."},
      {L"SELECT * FROM [Biuro ]]O'Neill[].dbo.Lata", "tylko tabele"},
      {L"SELECT * FROM [Biuro ]]O'Neill[].dbo.pd_RokObrotowy, Saldo", "nie sięga do żadnej innej tabeli"},
      {L"SELECT * INTO #kopia FROM [Biuro ]]O'Neill[].dbo.pd_RokObrotowy", "nie sięga do żadnej"},
      {L"UPDATE r SET robr_Symbol = 'x' FROM [Biuro ]]O'Neill[].dbo.pd_RokObrotowy r", "niczego nie zmienia"},
      {L"INSERT [Biuro ]]O'Neill[].dbo.pd_RokObrotowy (robr_Id) VALUES (9)", "tylko czytać tabele"},
      {L"DELETE [Biuro ]]O'Neill[].dbo.pd_RokObrotowy", "tylko czytać tabele"},
      {L"DROP TABLE [Biuro ]]O'Neill[].dbo.pd_RokObrotowy", "tylko czytać tabele"},
      {L"TRUNCATE TABLE [Biuro ]]O'Neill[].dbo.pd_RokObrotowy", "tylko czytać tabele"},
      {L"EXEC [Biuro ]]O'Neill[].dbo.Nic", "tylko czytać tabele"},
      {L"SELECT dbo.Jeden() FROM [Biuro ]]O'Neill[].dbo.pd_RokObrotowy", "nie sięga do żadnej"},
  };
  for (const auto& [batch, refusal] : refused) {
    EXPECT_THAT(base::ToUtf8(Failure(batch).Description()), testing::HasSubstr(refusal))
        << base::ToUtf8(batch);
  }
  EXPECT_EQ(test::Answer(*server_->Connect(kOther), L"SELECT COUNT(*), MAX(robr_Symbol) FROM pd_RokObrotowy"),
            "2,2027");
}

TEST_F(CatalogueTest, AnotherDatabaseIsReadAsItIsNow) {
  constexpr TextView kRead = L"SELECT * FROM [Biuro ]]O'Neill[].dbo.pd_RokObrotowy WHERE robr_Id = 7";
  EXPECT_EQ(Answer(kRead), "7,2026,1");
  const auto other = server_->Connect(kOther);
  other->Execute(L"ALTER TABLE pd_RokObrotowy ADD robr_WariantPP int NULL");
  other->Execute(L"UPDATE pd_RokObrotowy SET robr_WariantPP = 3");
  EXPECT_EQ(Answer(kRead), "7,2026,1,3");
  other->Execute(L"BEGIN TRAN UPDATE pd_RokObrotowy SET robr_WariantPP = 4");
  EXPECT_EQ(Answer(kRead), "7,2026,1,3");
}

// As when a first-start wizard takes the chart of another company while its own work is uncommitted.
TEST_F(CatalogueTest, ASecondSessionLooksRoundWithoutWaitingForTheWriter) {
  Expect({{L"BEGIN TRAN INSERT Saldo VALUES (1)", ""}});
  const auto reader = Connect();
  reader->SetCommandTimeout(20ms);
  EXPECT_EQ(test::Answer(*reader, L"SELECT name FROM master.dbo.sysdatabases WHERE name <> DB_NAME()"),
            "Biuro ]O'Neill[");
  EXPECT_EQ(test::Answer(*reader,
                         L"SELECT COUNT(*) FROM sysobjects WHERE OBJECTPROPERTY(id, 'IsUserTable') = 1 "
                         L"SELECT COUNT(*) FROM Saldo"),
            "1 | 0");
  EXPECT_EQ(test::Answer(*reader, L"USE [Biuro ]]O'Neill[] SELECT DB_NAME(), COUNT(*) FROM pd_RokObrotowy"),
            "Biuro ]O'Neill[,2");
  EXPECT_EQ(test::Answer(*reader, L"SELECT COUNT(*) FROM firma.dbo.Saldo"), "0");
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM Saldo COMMIT"), "1");
}

}  // namespace
