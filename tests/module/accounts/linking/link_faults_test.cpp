#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/postgresql/link.h"
#include "platform/tessaran/sql.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_registries.h"
#include "tests/support/postgresql/test_server.h"

namespace {

// Links of a registry of many elements, which the server's sessions ending and the connections breaking
// meet at random moments, and links of two workstations at once.
class LinkFaultsTest : public test::RegistryTest {
 protected:
  static constexpr int kElements = 150;

  // A registry of kElements elements, numbered 001 and on.
  LONG ManyElements() {
    const LONG id = AddOwnRegistry(L"Wiele", {});
    Execute(connection_, L"UPDATE pk_Kartoteka SET kw_DlugoscAnalityki=3 WHERE kw_Id=%ld", id);
    Transaction transaction(connection_);
    for (int element = 1; element <= kElements; ++element) {
      Execute(connection_,
              L"INSERT INTO pk_KartotekaPozycja (kwp_Id, kwp_IdKartoteki, kwp_Nazwa, kwp_NrAnalityki) "
              L"VALUES (%ld, %ld, 'Element %ld', '%03ld')",
              NewIdFor(factory(), L"pk_KartotekaPozycja"), id, element, element);
    }
    transaction.Commit();
    return id;
  }

  // "linked|sub-accounts" of the account, read again where the first read meets a connection that is gone.
  std::string Held(TextView number) {
    std::string held;
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (SUCCEEDED(com::Guarded([&] {
            held =
                Rows(base::Format(L"SELECT ko_Powiazane, (SELECT COUNT(*) FROM pk_Borvalin WHERE ko_Nr LIKE "
                                  L"'%ls-%%') FROM pk_Borvalin WHERE ko_Nr = '%ls'",
                                  number, number));
          }))) {
        break;
      }
    }
    return held;
  }

  std::string Whole() const { return "1|" + std::to_string(kElements); }
};

// Whatever moment the server ends the company's sessions or the connections break, a link is whole or not
// there, and one told as done is whole.
TEST_F(LinkFaultsTest, ALinkThatTheServerBreaksOffLeavesNothingHalfWrittenAndIsNotToldAsDone) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "only a server's connection can be lost";
  const postgresql::Location location = *postgresql::ParseLocation(company_.location());
  const LONG registry = ManyElements();
  AddAccount(L"500");
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(LinkAccount(L"500", {registry}), S_OK);
  const auto one_link =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_EQ(Held(L"500"), Whole());

  // The first link prepares what the others find ready, so theirs are shorter; the rounds go on until
  // enough faults have met a link.
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::int64_t> moment(0, one_link.count());
  int failed = 0;
  for (int round = 0; round < 24 && failed < 3; ++round) {
    const CString number = std::to_wstring(501 + round);
    SCOPED_TRACE(base::ToUtf8(number));
    AddAccount(number);
    const bool ends_sessions = round % 2 == 0;
    postgresql::Link admin(location, "postgres");
    std::thread fault([&, pause = std::chrono::microseconds(moment(random))] {
      std::this_thread::sleep_for(pause);
      if (!ends_sessions) return test::CutServerConnections(PQsocket(admin.get()));
      admin.Execute(
          "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = $1 AND pid <> "
          "pg_backend_pid()",
          {location.prefix + ".test"});
    });
    const HRESULT linked = LinkAccount(number, {registry});
    fault.join();
    const std::string held = Held(number);
    if (SUCCEEDED(linked)) {
      EXPECT_EQ(held, Whole());
    } else {
      ++failed;
      EXPECT_TRUE(held == "0|0" || held == Whole()) << held << " " << base::ToUtf8(com::ErrorText(linked));
    }
    // As the next start of the program clears the locks of a session that the server lost.
    com::Ignore(com::Guarded([&] { Execute(LockConnection(factory()), L"DELETE FROM drv_blokada"); }));
  }
  EXPECT_GT(failed, 0) << "the faults met links";
}

// The server's session ended, or its connection cut, while it runs the rows of a link that went to it
// together: the link fails and leaves nothing, or, where its commit had gone with them, all.
TEST_F(LinkFaultsTest, ALinkBrokenInTheMiddleOfItsRowsIsNotToldAsDoneAndLeavesNothingHalfWritten) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "only a server's connection can be lost";
  const LONG registry = ManyElements();
  for (const auto& [fault, number] :
       {std::pair{test::ServerFault::kEnd, L"701"}, std::pair{test::ServerFault::kCut, L"702"}}) {
    SCOPED_TRACE(base::ToUtf8(number));
    AddAccount(number);
    HRESULT linked = S_OK;
    EXPECT_TRUE(test::BreakInsideInsert(company_.location(), "test", L"pk_Borvalin", kElements / 2, fault,
                                        [&] { linked = LinkAccount(number, {registry}); }));
    EXPECT_TRUE(FAILED(linked));
    const std::string held = Held(number);
    EXPECT_TRUE(held == "0|0" || held == Whole()) << held;
    com::Ignore(com::Guarded([&] { Execute(LockConnection(factory()), L"DELETE FROM drv_blokada"); }));
  }
}

// Two workstations link at once, the same account or two under one parent: each number is given once, and
// a link that loses the race for the account leaves nothing.
TEST_F(LinkFaultsTest, TwoWorkstationsLinkingAtOnceGiveEachNumberOnce) {
  const LONG registry = ManyElements();
  AddAccount(L"600");
  AddAccount(L"600-1");
  AddAccount(L"600-2");
  AddAccount(L"600-3");
  const struct {
    const char* name;
    const wchar_t* here;
    const wchar_t* there;
  } kCases[] = {
      {"the same account", L"600-1", L"600-1"},
      {"two accounts under one parent", L"600-2", L"600-3"},
  };
  for (const auto& [name, here, there] : kCases) {
    SCOPED_TRACE(name);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    if (other == 0) {
      char go = 0;
      _exit(read(ready[0], &go, 1) == 1 && SUCCEEDED(LinkAccount(there, {registry})) ? 0 : 1);
    }
    ASSERT_EQ(write(ready[1], "+", 1), 1);
    const HRESULT linked_here = LinkAccount(here, {registry});
    int status = -1;
    waitpid(other, &status, 0);
    close(ready[0]);
    close(ready[1]);
    const bool linked_there = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The same account is linked by one of them, and two accounts by both.
    if (CString(here) == there) {
      EXPECT_NE(SUCCEEDED(linked_here), linked_there);
    } else {
      EXPECT_EQ(linked_here, S_OK) << base::ToUtf8(com::ErrorText(linked_here));
      EXPECT_TRUE(linked_there);
    }
    EXPECT_EQ(Rows(L"SELECT ko_Nr FROM pk_Borvalin GROUP BY ko_Nr HAVING COUNT(*) > 1"), "");
    EXPECT_EQ(Held(here), Whole());
    EXPECT_EQ(Held(there), Whole());
    Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
  }
}

}  // namespace
