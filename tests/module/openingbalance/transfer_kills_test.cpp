#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "module/api/errors.h"
#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/transfer_test.h"
#include "tests/support/postgresql/test_server.h"

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

// What the whole transfer of FillClosedYear's accounts leaves, row by row, each row beginning with its
// account.
constexpr char kAllPositions[] =
    "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
    "133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000; 202-01|2|NULL|1850.0000|PLN|1.0000; "
    "801|2|NULL|10000.0000|PLN|1.0000";
constexpr char kAllBatches[] =
    "131|WB 1|4.3000|1|300.0000|1|7|NULL; 131|WB 2|4.4000|1|500.0000|2|8|NULL; "
    "132|WB 4|1.0800|100|10000.0000|1|10|NULL";
constexpr char kAllDocuments[] =
    "201-01|1|FS 1|230.0000; 201-01|1|KP 1|30.0000; 202-01|2|FZ 1|2000.0000; 202-01|2|FZ 2|150.0000";
constexpr char kAllDetails[] =
    "100|1|0.0000|500.0000|1; 131|1|0.0000|3490.0000|1; 132|1|0.0000|108.0000|1; 133|1|0.0000|400.0000|1; "
    "201-01|1|0.0000|200.0000|1; 202-01|1|0.0000|1850.0000|2; 801|1|0.0000|10000.0000|2";

std::vector<std::string> RowsOf(const std::string& text) {
  std::vector<std::string> rows;
  for (std::size_t start = 0; !text.empty() && start <= text.size();) {
    const std::size_t end = std::min(text.find("; ", start), text.size());
    rows.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return rows;
}

std::string AccountOf(const std::string& row) { return row.substr(0, row.find('|')); }

// The rows of those accounts, sorted.
std::vector<std::string> Of(const std::string& text, const std::set<std::string>& accounts) {
  std::vector<std::string> rows;
  for (const std::string& row : RowsOf(text)) {
    if (accounts.contains(AccountOf(row))) rows.push_back(row);
  }
  std::ranges::sort(rows);
  return rows;
}

std::vector<std::string> Sorted(const std::string& text) {
  std::vector<std::string> rows = RowsOf(text);
  std::ranges::sort(rows);
  return rows;
}

// A report's row of an account carried (status 0) names one that is held, one of an account not saved
// (status 3) one that is not.
void ExpectReportAgrees(const std::string& report, const std::set<std::string>& held) {
  for (const std::string& row : RowsOf(report)) {
    const std::string account = AccountOf(row);
    if (row.find("|0|") != std::string::npos) EXPECT_TRUE(held.contains(account)) << row;
    if (row.find("|3|") != std::string::npos) EXPECT_FALSE(held.contains(account)) << row;
  }
}

// Transfers broken off at random moments: by a kill of the process that runs them, or on the server by
// the end of every session of the company. Whatever moment it was, each account is in the balance whole
// or not at all, the history names exactly the accounts that the balance holds, a run that said it ended
// rightly carried everything, and the next run carries the rest.
class TransferKillsTest : public TransferTest {
 protected:
  // A few in each run of the tests; the soak runs them again with --gtest_repeat.
  static constexpr int kBreaks = 3;

  // The accounts that the balance holds, each checked to be whole.
  std::set<std::string> ExpectWholeAccounts() {
    std::set<std::string> held;
    for (const std::string& row : RowsOf(Positions())) held.insert(AccountOf(row));
    EXPECT_EQ(Sorted(Positions()), Of(kAllPositions, held));
    EXPECT_EQ(Sorted(Batches()), Of(kAllBatches, held));
    EXPECT_EQ(Sorted(Documents()), Of(kAllDocuments, held));
    EXPECT_EQ(Sorted(Details()), Of(kAllDetails, held));
    EXPECT_EQ(
        Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarciaZmiana z WHERE boz_Typ <> 3 OR NOT EXISTS (SELECT 1 "
             L"FROM dkr_BilansOtwarciaZmianaSzczegoly s WHERE s.bozs_IdBOZ = z.boz_Id)"),
        "0");
    return held;
  }

  // Carries what is left, as the user would after the break.
  void CarryTheRest() {
    // As the next start of the program clears the locks of a session that died.
    Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
    const HRESULT imported = Import();
    EXPECT_TRUE(imported == S_OK || imported == kErrBOBrakKontDoPrzeniesienia) << com::ErrorText(imported);
    EXPECT_EQ(ExpectWholeAccounts().size(), 7u)
        << (transfer_result ? base::ToUtf8(com::ErrorText(*transfer_result)) : "") << " " << Report();
    EXPECT_EQ(LockCount(), 0);
  }

  // Takes the balance away for the next break.
  void Forget() {
    Execute(
        connection_,
        L"DELETE FROM nz_RozDekret WHERE nzd_IdDekretu IN (SELECT dko_Id FROM dkr_Pozycja WHERE dko_IdRoku = "
        L"%ld AND dko_Status = 5); DELETE FROM dkr_BilansOtwarciaDostawy WHERE bor_IdPozycji IN (SELECT "
        L"dko_Id FROM dkr_Pozycja WHERE dko_IdRoku = %ld AND dko_Status = 5); DELETE FROM dkr_Pozycja WHERE "
        L"dko_IdRoku = %ld AND dko_Status = 5; DELETE FROM dkr_BilansOtwarciaZmianaSzczegoly; DELETE FROM "
        L"dkr_BilansOtwarciaZmiana; DELETE FROM dkr_BilansOtwarcia",
        open_, open_, open_);
  }

  // A moment within a whole run, here or in a process made by fork, which the first run of the test
  // measures.
  std::chrono::microseconds AnyMoment(bool in_child) {
    if (run_time_.count() == 0) {
      if (in_child) {
        run_time_ = TimeOfAChild([this] { return Import(); });
      } else {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Import(), S_OK);
        run_time_ = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
      }
      EXPECT_EQ(ExpectWholeAccounts().size(), 7u);
      Forget();
    }
    // Now and then after the end, as a kill that comes too late.
    return std::chrono::microseconds(
        std::uniform_int_distribution<std::int64_t>(0, run_time_.count() * 3 / 2)(random_));
  }

  // Runs the transfer again and again, ending the company's sessions on the server at a random moment of each
  // run.
  void BreakOnTheServer(bool started_anew) {
    const postgresql::Location server = *postgresql::ParseLocation(company_.location());
    for (int fault = 0; fault < kBreaks; ++fault) {
      const std::chrono::microseconds moment = AnyMoment(false);
      const pid_t child = fork();
      if (child == 0) {
        std::this_thread::sleep_for(moment);
        // Every session of the company, or only those that are not idle: the one in the middle of a statement
        // or a transaction.
        postgresql::Link(server, "postgres")
            .Execute(
                "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname LIKE $1 AND "
                "($2 = 'all' OR state <> 'idle')",
                {server.prefix + ".%", fault % 2 == 0 ? "all" : "busy"});
        _exit(0);
      }
      const HRESULT imported = Import();
      int status = 0;
      waitpid(child, &status, 0);
      const bool done = imported == S_OK && transfer_result == S_OK;
      const std::string report = transfer_result ? Report() : "";
      // What the database holds is read, and the rest carried, by the program started anew or by the same
      // one, which goes on in new sessions of the server.
      if (started_anew) LogIn(kMainUser);
      SCOPED_TRACE("server sessions ended after " + std::to_string(moment.count()) + " us");
      const std::set<std::string> held = ExpectWholeAccounts();
      RecordProperty("carried" + std::to_string(fault), static_cast<int>(held.size()));
      RecordProperty("done" + std::to_string(fault), done);
      if (done) {
        EXPECT_EQ(held.size(), 7u) << report;
        EXPECT_EQ(events.back(), L"Finish Proces przenoszenia zakończony poprawnie.");
      }
      if (transfer_result) ExpectReportAgrees(report, held);
      CarryTheRest();
      Forget();
    }
  }

  std::mt19937 random_{std::random_device()()};
  std::chrono::microseconds run_time_{0};
};

TEST_F(TransferKillsTest, AProcessKilledAtAnyMomentLeavesEachAccountWholeOrUntouched) {
  for (int round = 0; round < kBreaks; ++round) {
    const std::chrono::microseconds moment = AnyMoment(true);
    const pid_t child = fork();
    if (child == 0) {
      com::Ignore(Import());
      _exit(0);
    }
    std::this_thread::sleep_for(moment);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    SCOPED_TRACE("killed after " + std::to_string(moment.count()) + " us");
    RecordProperty("carried" + std::to_string(round), static_cast<int>(ExpectWholeAccounts().size()));
    RecordProperty("moment" + std::to_string(round), static_cast<int>(moment.count()));
    RecordProperty("run", static_cast<int>(run_time_.count()));
    CarryTheRest();
    Forget();
  }
}

TEST_F(TransferKillsTest, ARunThatTheServerBreaksOffIsReportedAsItLeftTheDatabase) {
  if (!OnPostgresql()) GTEST_SKIP() << "The embedded engine has no server to fail.";
  BreakOnTheServer(true);
}

// The server's session ended, or its connection cut, while it runs the rows of an account that went to it
// together: the account is carried whole or not at all, and said to be carried only when it is.
TEST_F(TransferKillsTest, ARunBrokenInTheMiddleOfAnAccountsRowsCarriesItWholeOrNotAndSaysWhich) {
  if (!OnPostgresql()) GTEST_SKIP() << "The embedded engine has no server to fail.";
  for (const ServerFault fault : {ServerFault::kEnd, ServerFault::kCut}) {
    SCOPED_TRACE(fault == ServerFault::kEnd ? "ended" : "cut");
    HRESULT imported = S_OK;
    EXPECT_TRUE(BreakInsideInsert(company_.location(), "test", L"dkr_Pozycja", 3, fault,
                                  [&] { imported = Import(); }));
    const bool done = imported == S_OK && transfer_result == S_OK;
    const std::string report = transfer_result ? Report() : "";
    LogIn(kMainUser);
    const std::set<std::string> held = ExpectWholeAccounts();
    if (done) EXPECT_EQ(held.size(), 7u) << report;
    ExpectReportAgrees(report, held);
    CarryTheRest();
    Forget();
  }
}

TEST_F(TransferKillsTest, AfterARunThatTheServerBrokeOffTheSameProgramReadsWhatItLeftAndCarriesTheRest) {
  if (!OnPostgresql()) GTEST_SKIP() << "The embedded engine has no server to fail.";
  BreakOnTheServer(false);
}

}  // namespace
}  // namespace test
