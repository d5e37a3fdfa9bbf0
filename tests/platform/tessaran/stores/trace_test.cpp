#include "platform/tessaran/stores/trace.h"

#include "platform/tessaran/sql.h"
#include "tests/support/host/test_host.h"

namespace {

using TraceTest = test::HostTest;

TEST_F(TraceTest, KeepsTheLastUserOfEachEventOfAuditedTypes) {
  constexpr TextView kTraces =
      L"SELECT drvt_IdObiektu, drvt_Zdarzenie, drvt_IdUzytkownika FROM drv_Slad ORDER BY 1, 2";
  Sql(L"INSERT INTO drv_SzpiegParametr VALUES (7, 0, 1), (8, 0, 0)");
  EXPECT_EQ(CDrvTrace::AddTrace(7, 10, oeInserted), S_OK);
  EXPECT_EQ(CDrvTrace::AddTrace(7, 10, oeUpdated), S_OK);
  EXPECT_EQ(CDrvTrace::AddTrace(7, 11, oePrinted), S_OK);
  LogInWithRights({});
  EXPECT_EQ(CDrvTrace::AddTrace(7, 10, oeUpdated), S_OK);
  EXPECT_EQ(CDrvTrace::AddTrace(7, 10, oeRead), S_FALSE);
  EXPECT_EQ(CDrvTrace::AddTrace(7, Variant::Null(), oePrinted), S_FALSE);
  EXPECT_EQ(CDrvTrace::AddTrace(8, 10, oeUpdated), S_FALSE);
  EXPECT_EQ(Rows(kTraces), "10|1|1; 10|2|2; 11|3|1");

  EXPECT_EQ(CDrvTrace::DeleteTraces(7, 10), S_OK);
  EXPECT_EQ(Rows(kTraces), "11|3|1");
}

// A transaction of many saves asks the settings once, and still hears of a change to them made in it.
TEST_F(TraceTest, FollowsTheSettingsThatATransactionChanges) {
  Transaction transaction(connection_);
  EXPECT_EQ(CDrvTrace::AddTrace(7, 10, oeInserted), S_FALSE);
  Sql(L"INSERT INTO drv_SzpiegParametr VALUES (7, 0, 1)");
  EXPECT_EQ(CDrvTrace::AddTrace(7, 10, oeInserted), S_OK);
  Sql(L"UPDATE drv_SzpiegParametr SET drvspt_Stan = 0");
  EXPECT_EQ(CDrvTrace::AddTrace(7, 11, oeInserted), S_FALSE);
  transaction.Commit();
  EXPECT_EQ(Rows(L"SELECT drvt_IdObiektu FROM drv_Slad"), "10");
}

}  // namespace
