#include "platform/base/encoding.h"
#include "tests/database/chart_fixture.h"

namespace {

using ConstraintsTest = test::ChartRowsTest;

TEST_F(ConstraintsTest, NumbersAreUniqueWithinTheirYearOrRegistry) {
  constexpr TextView kAccount = L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr) VALUES %ls";
  Execute(connection_, kAccount, L"(20, 1, '130-A'), (21, 2, '130-A')");
  EXPECT_RAISES(Execute(connection_, kAccount, L"(22, 1, '130-a')"), DB_E_ERRORSINCOMMAND);

  constexpr TextView kElement =
      L"INSERT INTO pk_KartotekaPozycja (kwp_Id, kwp_IdKartoteki, kwp_NrAnalityki) VALUES %ls";
  Execute(connection_, kElement,
          L"(10, 102, ''), (11, 102, ''), (12, 102, NULL), (13, 102, NULL), (14, 103, '01')");
  EXPECT_RAISES(Execute(connection_, kElement, L"(15, 102, '01')"), DB_E_ERRORSINCOMMAND);
}

TEST_F(ConstraintsTest, WhatWouldDamageTheBooksIsRefused) {
  Post(L"130-1");
  const TextView statements[] = {
      L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr) VALUES (21, 3, '130')",
      L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto) VALUES (9, 1, '999')",
      L"DELETE FROM pk_Borvalin WHERE ko_Nr LIKE '130-%'",
      L"DELETE FROM pd_RokObrotowy WHERE robr_Id = 2",
      L"DELETE FROM pk_Kartoteka WHERE kw_Id = 103",
      L"UPDATE pd_RokObrotowy SET robr_DataDo = '20240101'",
      L"INSERT INTO pd__Podmiot (pd_Id) VALUES (2)",
      L"EXEC spFlaguj 25, 1, 4, 'flaga z innej grupy', 1",
  };
  for (const TextView statement : statements) {
    EXPECT_RAISES(Sql(statement), DB_E_INTEGRITYVIOLATION) << base::ToUtf8(statement);
  }
}

TEST_F(ConstraintsTest, PostingsFollowARenumberedAccount) {
  Post(L"130-1");
  Sql(L"UPDATE pk_Borvalin SET ko_Nr = '130-2' WHERE ko_Id = 2");
  EXPECT_EQ(Rows(L"SELECT dko_Konto FROM dkr_Pozycja"), "130-2");
}

}  // namespace
