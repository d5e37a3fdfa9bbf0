#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include "module/userobjects/positions/position_rows.h"
#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"
#include "tests/support/postgresql/lost_commit_relay.h"
#include "tests/support/postgresql/test_server.h"

namespace test {
namespace {

using namespace std::chrono_literals;

constexpr LONG kFirstNumber = 100;
constexpr LONG kLastNumber = 999;

// So many rounds, or those that KALVERO_FAULT_ROUNDS asks for.
int Rounds(int compact) {
  const char* asked = std::getenv("KALVERO_FAULT_ROUNDS");
  return asked ? std::max(1, std::atoi(asked)) : compact;
}

// Saves of accounts with own fields as a user makes them, under faults: each account n gets a keeper, a
// yearly budget of 12 n, whose monthly share its SQL computes, and two planned expenses of n and 2 n, whose
// total it computes too. An account is whole when all of that is stored together.
class OwnFieldFaultsTest : public UserObjectsTest {
 protected:
  static CString Number(LONG n) { return std::to_wstring(n); }

  HRESULT SaveBudgeted(LONG n) {
    return com::Guarded([&] {
      const Account account = NewAccount(Number(n));
      account.Set(L"ko_Nazwa", L"Budżet " + Number(n));
      SetValue(account, L"Opiekun", L"Nowak");
      SetValue(account, L"Budzet", base::Money::FromInteger(12 * n));
      AddPosition(account, L"Szkolenia", n);
      AddPosition(account, L"Sprzęt", 2 * n);
      PositionsGrid(account).RefreshPositions(&Component(account));
      com::Check(account.Save());
    });
  }

  // The accounts of the loop that are stored but not whole, and the rows of values or positions whose
  // account is not stored.
  std::string Broken() {
    return Rows(
        L"SELECT 'konto ' + ko_Nr FROM pk_Borvalin LEFT JOIN fo_BudzetKonta b ON b.fo_ObiektGlownyId = ko_Id "
        L"AND b.fo_ObiektGlownyTyp = -138 WHERE LEN(ko_Nr) = 3 AND NOT ("
        L"ISNULL(b.bk_Opiekun, '') = 'Nowak' AND ISNULL(b.bk_Budzet, -1) = 12 * CAST(ko_Nr AS int) AND "
        L"ISNULL(b.bk_BudzetMiesieczny, -1) = CAST(ko_Nr AS int) AND "
        L"ISNULL(b.bk_SumaPozycji, -1) = 3 * CAST(ko_Nr AS int) AND "
        L"(SELECT COUNT(*) FROM fo_BudzetPozycja p WHERE p.fo_ObiektGlownyId = ko_Id AND "
        L"p.fo_ObiektGlownyTyp = -138 AND p.bp_Kwota IN (CAST(ko_Nr AS int), 2 * CAST(ko_Nr AS int))) = 2 "
        L"AND "
        L"(SELECT COUNT(*) FROM fo_BudzetPozycja p WHERE p.fo_ObiektGlownyId = ko_Id) = 2) "
        L"UNION ALL SELECT 'wartości ' + CAST(bk_Id AS varchar(10)) FROM fo_BudzetKonta WHERE NOT EXISTS "
        L"(SELECT 1 FROM pk_Borvalin WHERE ko_Id = fo_ObiektGlownyId) "
        L"UNION ALL SELECT 'pozycja ' + CAST(bp_Id AS varchar(10)) FROM fo_BudzetPozycja WHERE NOT EXISTS "
        L"(SELECT 1 FROM pk_Borvalin WHERE ko_Id = fo_ObiektGlownyId)");
  }

  std::string AccountsStored() { return Rows(L"SELECT COUNT(*) FROM pk_Borvalin WHERE LEN(ko_Nr) = 3"); }

  // The numbers of `saved` that no stored account has.
  std::string Missing(const std::set<LONG>& saved) {
    std::string missing;
    for (const LONG n : saved) {
      if (AccountId(Number(n)) == 0) missing += (missing.empty() ? "" : " ") + std::to_string(n);
    }
    return missing;
  }
};

// A process killed at any moment of its saves leaves each account whole or not stored, and every save that
// it was told had succeeded is stored.
TEST_F(OwnFieldFaultsTest, AProcessKilledAtAnyMomentOfItsSavesLeavesEachAccountWholeOrNotStored) {
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(SaveBudgeted(kFirstNumber), S_OK);
  const auto one_save =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::int64_t> moment(0, 4 * one_save.count());
  Sql(L"UPDATE fo_BudzetKonta SET bk_BudzetMiesieczny = NULL");
  ASSERT_EQ(Broken(), "konto 100") << "the check sees a monthly share that was not computed";
  Sql(L"UPDATE fo_BudzetKonta SET bk_BudzetMiesieczny = 100");

  std::set<LONG> saved{kFirstNumber};
  LONG next = kFirstNumber + 1;
  int kills = 0;
  for (int round = 0; round < Rounds(6); ++round) {
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(told[0]);
      for (LONG n = next; n <= kLastNumber; ++n) {
        if (SUCCEEDED(SaveBudgeted(n)) && write(told[1], &n, sizeof n) != sizeof n) _exit(2);
      }
      _exit(0);
    }
    close(told[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++kills;
    for (LONG n = 0; read(told[0], &n, sizeof n) == sizeof n;) saved.insert(n);
    close(told[0]);
    // As the next start of the program clears the locks of the session that died.
    Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
    ASSERT_EQ(Broken(), "") << "round " << round;
    ASSERT_EQ(Missing(saved), "") << "round " << round;
    // The next round goes on after the last account stored, whether or not its save was told.
    next = SelectValue(connection_, L"SELECT MAX(CAST(ko_Nr AS int)) FROM pk_Borvalin WHERE LEN(ko_Nr) = 3")
               .ToLong() +
           1;
    ASSERT_LE(next, kLastNumber);
  }
  const std::string stored = AccountsStored();
  std::cout << "[ kills ] " << kills << " kills, " << saved.size() << " saves told, " << stored
            << " accounts stored\n";
  EXPECT_GT(kills, 0);
}

// The same saves on the server while its sessions are ended and their connections cut. The embedded engine
// has no connection to lose.
class OwnFieldServerFaultsTest : public OwnFieldFaultsTest {
 protected:
  void SetUp() override {
    if (!OnPostgresql()) GTEST_SKIP() << "only a server's connection can be lost";
    location_ = postgresql::ParseLocation(company_.location());
  }

  // Ends every session of the company's database, as the server's administrator may.
  void EndSessions(postgresql::Link& admin) const {
    admin.Execute(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1 AND pid <> "
        "pg_backend_pid()",
        {location_->prefix + ".test"});
  }

  // Sets the account's budget once the server has ended the session and lets no new one in, so that the
  // monthly share, which the budget's SQL computes, cannot be computed, and is owed.
  void OweMonthlyShare(const Account& account, base::Money budget) {
    postgresql::Link admin(*location_, "postgres");
    const std::string database = admin.Quoted(location_->prefix + ".test");
    admin.Execute("ALTER DATABASE " + database + " ALLOW_CONNECTIONS false");
    EndSessions(admin);
    const HRESULT hr = com::Guarded([&] { SetValue(account, L"Budzet", budget); });
    admin.Execute("ALTER DATABASE " + database + " ALLOW_CONNECTIONS true");
    EXPECT_TRUE(FAILED(hr)) << "the monthly share could not be computed";
  }

  std::optional<postgresql::Location> location_;
};

// A computation that the lost connection cut off fails the change, and the save makes it before it writes.
TEST_F(OwnFieldServerFaultsTest, AComputationCutOffByALostConnectionIsMadeBeforeTheSave) {
  const Account account = NewAccount(L"201");
  account.Set(L"ko_Nazwa", L"Rozrachunki");
  SetValue(account, L"Opiekun", L"Nowak");
  OweMonthlyShare(account, base::Money::FromInteger(636));
  EXPECT_EQ(Value(account, L"BudzetMiesieczny"), Variant::Null());
  // Another connection of the session may still meet the loss once; a save that fails stores nothing.
  HRESULT saved = E_FAIL;
  for (int attempt = 0; attempt < 3 && FAILED(saved); ++attempt) {
    saved = account.Save();
    if (FAILED(saved)) EXPECT_EQ(Values(L"bk_Budzet"), "");
  }
  ASSERT_EQ(saved, S_OK) << account.Fault();
  EXPECT_EQ(Values(L"bk_Budzet, bk_BudzetMiesieczny"), "636.0000|53.0000");
}

// A computation owed since a lost connection is made in the save, after the account's row has gone ahead
// unanswered: that row's refusal fails the save, and the computation, which did not get to run, is owed
// still, made by the next save.
TEST_F(OwnFieldServerFaultsTest, AComputationOwedWhileTheAccountsRowWaitsIsOwedStillWhereTheRowIsRefused) {
  Sql(L"ALTER TABLE pk_Borvalin ADD CONSTRAINT BezOdmowy CHECK (ko_Nazwa <> 'Odmowa')");
  const Account account = NewAccount(L"201");
  account.Set(L"ko_Nazwa", L"Odmowa");
  SetValue(account, L"Opiekun", L"Nowak");
  OweMonthlyShare(account, base::Money::FromInteger(636));
  // Another connection of the session may still meet the loss once.
  std::string refusal;
  constexpr const char* kRefused = "naruszyłaby spójność";
  for (int attempt = 0; attempt < 3 && refusal.find(kRefused) == std::string::npos; ++attempt) {
    const HRESULT saved = account.Save();
    EXPECT_TRUE(FAILED(saved));
    refusal = base::ToUtf8(com::ErrorText(saved));
  }
  EXPECT_THAT(refusal, testing::HasSubstr(kRefused));
  EXPECT_EQ(Values(L"bk_Budzet"), "");
  account.Set(L"ko_Nazwa", L"Rozrachunki");
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Values(L"bk_Budzet, bk_BudzetMiesieczny"), "636.0000|53.0000");
}

// The server's session ended, or its connection cut, while it runs the rows of a save that went to it
// together: the save is not told as done, and the account is stored whole or not at all.
TEST_F(OwnFieldServerFaultsTest, ASaveBrokenInTheMiddleOfItsRowsIsNotToldAsDoneAndLeavesNothingHalfWritten) {
  ASSERT_EQ(SaveBudgeted(kFirstNumber), S_OK);
  LONG n = kFirstNumber;
  for (const ServerFault fault : {ServerFault::kEnd, ServerFault::kCut}) {
    SCOPED_TRACE(fault == ServerFault::kEnd ? "ended" : "cut");
    HRESULT saved = S_OK;
    ++n;
    EXPECT_TRUE(BreakInsideInsert(company_.location(), "test", L"fo_BudzetPozycja", 2, fault,
                                  [&] { saved = SaveBudgeted(n); }));
    EXPECT_TRUE(FAILED(saved));
    // The first statement after the fault may still meet a connection that is gone.
    std::string broken;
    for (int attempt = 0; attempt < 3 && FAILED(com::Guarded([&] { broken = Broken(); })); ++attempt) {
    }
    EXPECT_EQ(broken, "");
    Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
  }
}

// Ended sessions and cut connections at random moments of saves: no save is told as done that is not whole,
// and nothing half-written is stored.
TEST_F(OwnFieldServerFaultsTest, FaultsOfTheServerDuringSavesLeaveNoSaveToldThatIsNotWhole) {
  // The faults come at moments of the length of a save apart, so that some saves come through whole.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(SaveBudgeted(kFirstNumber), S_OK);
  const auto one_save =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::atomic<bool> done = false;
  std::atomic<int> faults = 0;
  std::thread faulting([&] {
    postgresql::Link admin(*location_, "postgres");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::int64_t> pause(one_save.count() / 2, 6 * one_save.count());
    while (!done) {
      std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
      if (faults % 2 == 0) {
        EndSessions(admin);
      } else {
        CutServerConnections(PQsocket(admin.get()));
      }
      ++faults;
    }
  });
  std::set<LONG> saved{kFirstNumber};
  int failed = 0;
  for (LONG n = kFirstNumber + 1; faults < Rounds(12) && n <= kLastNumber; ++n) {
    if (SUCCEEDED(SaveBudgeted(n))) {
      saved.insert(n);
    } else {
      ++failed;
    }
  }
  done = true;
  faulting.join();
  // The first statement after the last fault may still meet a connection that is gone.
  std::string broken;
  for (int attempt = 0; attempt < 3 && FAILED(com::Guarded([&] { broken = Broken(); })); ++attempt) {
  }
  EXPECT_EQ(broken, "");
  EXPECT_EQ(Missing(saved), "");
  EXPECT_GT(failed, 0) << "the faults met saves";
  std::cout << "[ faults ] " << faults << " faults, " << saved.size() << " saves told, " << failed
            << " failed, " << AccountsStored() << " accounts stored\n";
}

// A save whose commit the server made while its answer was lost is told as done, with its own fields and
// their positions stored once; so is an edit that adds a position, which the next save does not add again.
TEST_F(OwnFieldServerFaultsTest, ASaveWhoseCommitsAnswerIsLostIsToldDoneWithItsOwnFieldsStoredOnce) {
  LostCommitRelay relay;
  LogInThrough(relay.Through(company_.location()));
  relay.Arm("INSERT INTO \"fo_BudzetPozycja\"", LostCommitRelay::Loss::kAnswer);
  EXPECT_EQ(SaveBudgeted(kFirstNumber), S_OK);
  EXPECT_TRUE(relay.Struck());
  EXPECT_EQ(Broken(), "");
  EXPECT_EQ(AccountsStored(), "1");

  const Account account = EditAccount(Number(kFirstNumber));
  AddPosition(account, L"Delegacje", 5);
  PositionsGrid(account).RefreshPositions(&Component(account));
  relay.Arm("INSERT INTO \"fo_BudzetPozycja\"", LostCommitRelay::Loss::kAnswer);
  EXPECT_EQ(account.Save(), S_OK);
  EXPECT_TRUE(relay.Struck());
  EXPECT_EQ(account.Save(), S_OK);
  EXPECT_EQ(Rows(L"SELECT bp_Kwota FROM fo_BudzetPozycja ORDER BY bp_Kwota"), "5.0000; 100.0000; 200.0000");
  EXPECT_EQ(Values(L"bk_SumaPozycji"), "305.0000");
}

}  // namespace
}  // namespace test
