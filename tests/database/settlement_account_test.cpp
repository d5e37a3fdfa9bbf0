#include "tests/database/chart_fixture.h"

namespace {

class SettlementAccountTest : public test::ChartRowsTest {
 protected:
  SettlementAccountTest() {
    Sql(L"UPDATE pk_Borvalin SET ko_Rozrachunkowe = 1, ko_RozrachObj_Typ = 2, ko_RozrachObj_Id = 7 "
        L"WHERE ko_Nr LIKE '201-00007%' AND ko_IdRokuObrotowego = 1 "
        L"UPDATE pk_Borvalin SET ko_Rozrachunkowe = 1 WHERE ko_Nr = '202-00008' "
        L"UPDATE pk_Borvalin SET ko_RozrachObj_Typ = 3, ko_RozrachObj_Id = 4 WHERE ko_Nr = '130-10'");
  }

  // "settlement|type|id" for the account of the year.
  std::string Marks(TextView account, LONG year = 1) {
    return Rows(
        SqlText(L"DECLARE @r bit, @t int, @i int EXEC spKvo_ZnacznikiKontaRozrachunkowego '%ls', %ld, "
                L"@r OUTPUT, @t OUTPUT, @i OUTPUT SELECT @r, @t, @i",
                account, year));
  }
};

TEST_F(SettlementAccountTest, ASettlementAccountOfARegistryObjectGivesTheObjectsKindAndId) {
  EXPECT_EQ(Marks(L"201-00007-01"), "1|2|7");
  EXPECT_EQ(Marks(L"201-00007"), "1|2|7");
  // Settlements without an object, an object without settlements, another year, no such account.
  EXPECT_EQ(Marks(L"202-00008"), "0|NULL|NULL");
  EXPECT_EQ(Marks(L"130-10"), "0|3|4");
  EXPECT_EQ(Marks(L"201-00007-01", 2), "0|NULL|NULL");
  EXPECT_EQ(Marks(L"999"), "0|NULL|NULL");
}

}  // namespace
