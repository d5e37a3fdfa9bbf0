#include "database/company.h"

#include <csignal>

#include "tests/support/database/test_company.h"

namespace {

constexpr TextView kCompany = test::TestCompany::kName;

_ConnectionPtr Connect(const std::shared_ptr<tsql::Server>& server) {
  return ado::Connect(server->Connect(kCompany));
}

void Fill(const std::shared_ptr<tsql::Server>& server) {
  Connect(server)->ExecuteNoRecords(L"CREATE TABLE filled (n int) INSERT INTO filled VALUES (1)");
}

TEST(CompanyTest, IsFilledOnItsFirstUseOnly) {
  const test::TempFolder folder;
  database::OpenCompany(test::LocationOf(folder.path() / "new"), kCompany, Fill);
  const auto server = database::OpenCompany(test::LocationOf(folder.path() / "new"), L"TEST", Fill);
  EXPECT_EQ(test::RowsText(Connect(server), L"SELECT n FROM filled"), "1");
}

TEST(CompanyTest, AFirstUseThatFailedOrWasKilledStartsAfresh) {
  const test::TempFolder folder;
  const auto fail = [](const auto& server) {
    Fill(server);
    throw _com_error(E_ABORT);
  };
  const auto die = [](const auto& server) {
    Fill(server);
    std::raise(SIGKILL);
  };
  EXPECT_RAISES(database::OpenCompany(test::LocationOf(folder.path()), kCompany, fail), E_ABORT);
  EXPECT_EXIT(database::OpenCompany(test::LocationOf(folder.path()), kCompany, die),
              testing::KilledBySignal(SIGKILL), "");
  const auto server = database::OpenCompany(test::LocationOf(folder.path()), kCompany, Fill);
  EXPECT_EQ(test::RowsText(Connect(server), L"SELECT n FROM filled"), "1");
}

TEST(CompanyTest, ANewerOrUnknownVersionIsRefusedAndLeftAlone) {
  const test::TestCompany company;
  const _ConnectionPtr connection = company.Connect();
  Fill(company.server());
  for (const TextView change :
       {L"UPDATE SchemaVersion SET Version = Version + 1, Complete = 0", L"DELETE FROM SchemaVersion"}) {
    connection->ExecuteNoRecords(change);
    EXPECT_RAISES(database::OpenCompany(company.location(), kCompany), E_FAIL);
    EXPECT_EQ(test::RowsText(company.Connect(), L"SELECT n FROM filled"), "1");
  }
}

}  // namespace
