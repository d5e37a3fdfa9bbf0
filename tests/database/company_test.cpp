#include "database/company.h"

#include <csignal>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/sqlite/server.h"
#include "tests/support/database/test_company.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr TextView kCompany = test::TestCompany::kName;

_ConnectionPtr Connect(const std::shared_ptr<tsql::Server>& server, TextView database = kCompany) {
  return ado::Connect(server->Connect(database));
}

void Fill(const std::shared_ptr<tsql::Server>& server, TextView database) {
  Connect(server, database)->ExecuteNoRecords(L"CREATE TABLE filled (n int) INSERT INTO filled VALUES (1)");
}

TEST(CompanyTest, IsFilledOnItsFirstUseOnly) {
  const test::TempFolder folder;
  database::OpenCompany(test::LocationOf(folder.path() / "new"), kCompany, Fill);
  const auto server = database::OpenCompany(test::LocationOf(folder.path() / "new"), L"TEST", Fill);
  EXPECT_EQ(test::RowsText(Connect(server), L"SELECT n FROM filled"), "1");
}

TEST(CompanyTest, AFirstUseThatFailedOrWasKilledStartsAfresh) {
  const test::TempFolder folder;
  const auto fail = [](const auto& server, TextView database) {
    Fill(server, database);
    throw _com_error(E_ABORT);
  };
  const auto die = [](const auto& server, TextView database) {
    Fill(server, database);
    std::raise(SIGKILL);
  };
  EXPECT_RAISES(database::OpenCompany(test::LocationOf(folder.path()), kCompany, fail), E_ABORT);
  EXPECT_FALSE(sqlite::OpenServer(folder.path())->HasDatabase(kCompany));
  EXPECT_EXIT(database::OpenCompany(test::LocationOf(folder.path()), kCompany, die),
              testing::KilledBySignal(SIGKILL), "");
  EXPECT_FALSE(sqlite::OpenServer(folder.path())->HasDatabase(kCompany));
  const auto server = database::OpenCompany(test::LocationOf(folder.path()), kCompany, Fill);
  EXPECT_EQ(test::RowsText(Connect(server), L"SELECT n FROM filled"), "1");
}

// Only the process that makes a company may throw it away; any other damage is for the user to look into.
TEST(CompanyTest, AnUnfinishedVersionlessOrOtherVersionIsRefusedWithItsFileAndLeftAlone) {
  const test::TestCompany company;
  const _ConnectionPtr connection = company.Connect();
  Fill(company.server(), kCompany);
  const struct {
    TextView change;
    const wchar_t* message;
  } cases[] = {
      {L"UPDATE SchemaVersion SET Complete = 0", L"niedokończona"},
      {L"UPDATE SchemaVersion SET Version = Version + 1", L"nowszą niż obsługiwana"},
      {L"UPDATE SchemaVersion SET Version = 0", L"starszą niż obsługiwana"},
      {L"DELETE FROM SchemaVersion", L"nie podaje jednej wersji"},
      {L"DROP TABLE SchemaVersion", L"nie ma tabeli SchemaVersion"},
  };
  const CString file = company.server()->Location(kCompany);
  for (const auto& [change, message] : cases) {
    connection->ExecuteNoRecords(change);
    const HRESULT opened = com::Guarded([&] { database::OpenCompany(company.location(), kCompany, Fill); });
    EXPECT_EQ(opened, E_FAIL) << base::ToUtf8(change);
    EXPECT_THAT(com::ErrorText(opened), AllOf(HasSubstr(message), HasSubstr(file))) << base::ToUtf8(change);
    EXPECT_EQ(test::RowsText(company.Connect(), L"SELECT n FROM filled"), "1");
    if (change.starts_with(L"UPDATE"))
      connection->ExecuteNoRecords(
          base::Format(L"UPDATE SchemaVersion SET Version = %ld, Complete = 1", database::kSchemaVersion));
  }
}

// The session that checked an existing company is the first that the program gets there, the next one is
// another, and the server lets the company be renamed and dropped all the same.
TEST(CompanyTest, AnExistingCompanysFirstSessionIsTheOneThatCheckedItAndHoldsNothingBack) {
  const test::TempFolder folder;
  const CString location = test::LocationOf(folder.path());
  database::OpenCompany(location, kCompany, Fill);
  {
    const auto server = database::OpenCompany(location, kCompany, Fill);
    const _ConnectionPtr first = Connect(server);
    const _ConnectionPtr second = Connect(server);
    EXPECT_NE(test::RowsText(first, L"SELECT @@SPID"), test::RowsText(second, L"SELECT @@SPID"));
    EXPECT_EQ(test::RowsText(first, L"SELECT n FROM filled"), "1");
  }
  const auto server = database::OpenCompany(location, kCompany, Fill);
  server->RenameDatabase(kCompany, L"inna");
  EXPECT_EQ(test::RowsText(Connect(server, L"inna"), L"SELECT n FROM filled"), "1");
  server->DropDatabase(L"inna");
  EXPECT_FALSE(server->HasDatabase(L"inna"));
}

TEST(CompanyTest, ANameWithAControlCharacterIsRefused) {
  const test::TempFolder folder;
  EXPECT_RAISES(database::OpenCompany(test::LocationOf(folder.path()),
                                      L"firma\x1F"
                                      L"zakładana"),
                E_INVALIDARG);
}

}  // namespace
