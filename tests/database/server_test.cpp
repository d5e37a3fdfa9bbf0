#include "database/server.h"

#include "platform/ado/ado.h"
#include "tests/support/database/test_company.h"

namespace {

using namespace std::chrono_literals;

TEST(ServerTest, ItsNameIsALocationThatReachesTheSameDatabasesAgain) {
  const test::TempFolder folder;
  database::OpenServer(test::LocationOf(folder.path() / "dane"))->CreateDatabase(L"firma");
  const auto server = database::OpenServer(test::LocationOf(folder.path() / "dane" / "." / ""));
  const Variant name = ado::Connect(server->Connect(L"firma"))->Execute(L"SELECT @@SERVERNAME")->GetValue(0);

  EXPECT_EQ(name.ToText(), server->Name());
  EXPECT_TRUE(database::OpenServer(name.ToText())->HasDatabase(L"FIRMA"));
}

TEST(ServerTest, OneProcessAtATimeInstallsAndTheOthersWaitWithinTheirPatience) {
  const test::TempFolder folder;
  const CString location = test::LocationOf(folder.path());
  auto held = database::OpenServer(location)->LockInstallation(0ms);
  const auto other = database::OpenServer(location);

  EXPECT_RAISES(other->LockInstallation(20ms), DB_E_TIMEOUT);
  held.reset();
  EXPECT_NE(other->LockInstallation(0ms), nullptr);
}

}  // namespace
