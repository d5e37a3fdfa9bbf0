#include "platform/postgresql/cluster.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"
#include "platform/postgresql/round_trips.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"
#include "tests/support/postgresql/temp_server.h"

namespace {

using namespace std::chrono_literals;
using postgresql::Cluster;
using testing::ElementsAre;
using testing::HasSubstr;

class ClusterTest : public testing::Test {
 protected:
  // Whether the server lets go of what a session held, which it does only once it has seen the session's
  // connection close: a moment after the client closed it, or after its process was killed.
  static bool Forgets(const std::function<bool()>& held) {
    for (int i = 0; i < 500 && held(); ++i) std::this_thread::sleep_for(10ms);
    return !held();
  }

  test::TempServer server_;
  Cluster cluster_{server_.parsed()};
};

TEST_F(ClusterTest, DatabasesAreNamedIgnoringCaseAndEachLocationHasItsOwn) {
  for (const TextView name : {L"Żółw", L"firma", L"ŻÓŁW", L"Aneks 2"}) cluster_.CreateDatabase(name);
  const test::TempServer other_server;
  Cluster other(other_server.parsed());
  other.CreateDatabase(L"obca");

  EXPECT_THAT(cluster_.Databases(), ElementsAre(L"Aneks 2", L"firma", L"Żółw"));
  EXPECT_EQ(cluster_.Find(L"FIRMA"), L"firma");
  cluster_.DropDatabase(L"żółw");
  cluster_.DropDatabase(L"nieznana");
  EXPECT_THAT(cluster_.Databases(), ElementsAre(L"Aneks 2", L"firma"));
  EXPECT_THAT(other.Databases(), ElementsAre(L"obca"));
  EXPECT_RAISES(cluster_.CreateDatabase(CString(60, L'x')), DB_E_ERRORSINCOMMAND);
}

TEST_F(ClusterTest, EachSessionHasANumberOfItsOwnThatLivesWithItsProcess) {
  auto first = cluster_.ClaimSpid();
  const auto second = Cluster(server_.parsed()).ClaimSpid();
  EXPECT_NE(*first, *second);
  EXPECT_GE(*first, 51);
  // A number that this process holds is known to live at once, without waiting for its lock.
  const std::int64_t before = postgresql::RoundTrips();
  EXPECT_TRUE(cluster_.IsAlive(*first));
  EXPECT_TRUE(cluster_.IsAlive(*second));
  EXPECT_EQ(postgresql::RoundTrips() - before, 2);
  const LONG gone = *first;
  first.reset();
  EXPECT_TRUE(Forgets([&] { return cluster_.IsAlive(gone); }));

  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    const auto claim = Cluster(server_.parsed()).ClaimSpid();
    if (write(pipe_ends[1], claim.get(), sizeof(LONG)) == sizeof(LONG)) raise(SIGKILL);
    _exit(1);
  }
  LONG killed = 0;
  ASSERT_EQ(read(pipe_ends[0], &killed, sizeof killed), sizeof killed);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(Forgets([&] { return cluster_.IsAlive(killed); }));
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

// A number that goes while the process holds another is let go of in a round trip; the last to go closes the
// connection that held it instead, which lets go of it on the server, and the next claim connects anew.
TEST_F(ClusterTest, TheLastNumberToGoClosesTheConnectionThatHeldIt) {
  postgresql::Link observer(server_.parsed(), "postgres");
  const auto connected = [&] {
    return *observer.Execute("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = $1",
                             {server_.parsed().prefix})[0][0] != "0";
  };
  auto first = cluster_.ClaimSpid();
  auto second = cluster_.ClaimSpid();
  const LONG numbers[] = {*first, *second};
  const std::int64_t before = postgresql::RoundTrips();
  first.reset();
  EXPECT_EQ(postgresql::RoundTrips() - before, 1);
  second.reset();
  EXPECT_EQ(postgresql::RoundTrips() - before, 1);
  EXPECT_TRUE(Forgets(connected));
  for (const LONG number : numbers) EXPECT_FALSE(cluster_.IsAlive(number));
  const auto again = cluster_.ClaimSpid();
  EXPECT_TRUE(cluster_.IsAlive(*again));
}

// A process made by fork goes on with its parent's sessions and shares their numbers: the connection that
// holds them is open in both, so they live until both are gone, and each knows that without waiting for
// their locks. Neither closes the other's connection.
TEST_F(ClusterTest, AProcessMadeByForkSharesItsParentsNumbersWhichLiveUntilBothAreGone) {
  const auto parents = cluster_.ClaimSpid();
  std::optional<postgresql::Link> given(std::in_place, server_.parsed(), server_.parsed().prefix);
  const auto backend = [&] { return *given->Execute("SELECT pg_backend_pid()")[0][0]; };
  const std::string given_backend = backend();
  // The round trips that an answer took, or -1 for a number that is not alive.
  const auto asked = [&](LONG spid) {
    const std::int64_t before = postgresql::RoundTrips();
    return cluster_.IsAlive(spid) ? static_cast<LONG>(postgresql::RoundTrips() - before) : -1;
  };
  int up[2];
  int down[2];
  ASSERT_EQ(pipe(up), 0);
  ASSERT_EQ(pipe(down), 0);
  if (fork() == 0) {
    given.reset();
    const auto own = cluster_.ClaimSpid();
    LONG answers[] = {asked(*parents), asked(*own), *own};
    if (fork() == 0) {
      // Once its parent is killed.
      LONG told = 0;
      if (read(down[0], &told, sizeof told) != sizeof told) _exit(1);
      LONG later[] = {asked(*parents), asked(*own)};
      _exit(write(up[1], later, sizeof later) == sizeof later ? 0 : 1);
    }
    if (write(up[1], answers, sizeof answers) == sizeof answers) raise(SIGKILL);
    _exit(1);
  }
  LONG answers[3] = {};
  ASSERT_EQ(read(up[0], answers, sizeof answers), sizeof answers);
  wait(nullptr);
  EXPECT_EQ(answers[0], 1);
  EXPECT_EQ(answers[1], 1);
  // The killed child's child holds its number.
  EXPECT_TRUE(cluster_.IsAlive(answers[2]));
  const LONG go = 1;
  ASSERT_EQ(write(down[1], &go, sizeof go), sizeof go);
  LONG later[2] = {};
  ASSERT_EQ(read(up[0], later, sizeof later), sizeof later);
  EXPECT_EQ(later[0], 1);
  EXPECT_EQ(later[1], 1);
  EXPECT_TRUE(Forgets([&] { return cluster_.IsAlive(answers[2]); }));
  EXPECT_EQ(asked(*parents), 1);
  EXPECT_EQ(backend(), given_backend);
  for (const int end : {up[0], up[1], down[0], down[1]}) close(end);
}

TEST_F(ClusterTest, OneProcessAtATimeInstallsAndTheOthersWaitWithinTheirPatience) {
  auto held = cluster_.LockInstallation(0ms);
  Cluster other(server_.parsed());
  const HRESULT code = com::Guarded([&] { other.LockInstallation(20ms); });
  EXPECT_EQ(code, DB_E_TIMEOUT);
  // Nor does another thread of the holder take it, though the server would let its connection take the lock
  // again.
  std::thread([&] { EXPECT_RAISES(cluster_.LockInstallation(20ms), DB_E_TIMEOUT); }).join();
  EXPECT_THAT(base::ToUtf8(com::ErrorText(code)), HasSubstr(base::ToUtf8(server_.location())));
  held.reset();
  // The server lets go of the lock a moment after its connection closed.
  EXPECT_NE(other.LockInstallation(5s), nullptr);
}

TEST(ClusterFaultTest, AServerThatCannotBeReachedIsNamed) {
  const test::TempFolder folder;
  const CString location = L"postgresql:///firma?host=" + test::LocationOf(folder.path());
  const HRESULT code = com::Guarded([&] { Cluster(*postgresql::ParseLocation(location)); });
  EXPECT_EQ(code, E_FAIL);
  EXPECT_THAT(base::ToUtf8(com::ErrorText(code)), HasSubstr(base::ToUtf8(location)));
}

}  // namespace
