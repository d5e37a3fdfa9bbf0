#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

// An approved balance that a correction changes, killed at random moments: the balance is either as it was
// approved, or corrected with its marks and its history, never one without the other.
class CorrectionKillsTest : public BalanceTest {
 protected:
  // A few in each run of the tests; the soak runs them again with --gtest_repeat.
  static constexpr int kKills = 3;

  CorrectionKillsTest() {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
    Enter({L"100 Wn 10", L"201 Ma 10"});
    com::Check(NewBalance()->Zatwierdz(nullptr, instance(), 1));
    editor = [](CCoBilansOtwarcia& balance) {
      com::Check(balance.UstawKwotyPozycji(L"201", kStronaMa, Zl(8), Zl(8), L"PLN", false));
      com::Check(balance.UstawKwotyPozycji(L"202", kStronaMa, Zl(2), Zl(2), L"PLN", false));
      com::Check(SaveAsTheEditorDoes(balance));
      return WynikEdytoraBO{IDOK, true};
    };
  }

  HRESULT Correct() {
    answers = {IDYES};
    return NewBalance()->Koryguj(nullptr, instance());
  }

  // Whether the balance is corrected; either way it is whole.
  bool ExpectWhole() {
    const std::string state = Positions() + " / " +
                              Rows(
                                  L"SELECT bo_Zatwierdzony, bo_Korygowany, bo_IdKorygujacy, CASE WHEN "
                                  L"bo_DataKorekty IS NULL THEN 0 "
                                  L"ELSE 1 END FROM dkr_BilansOtwarcia") +
                              " / " + Changes() + " / " + Details();
    const bool corrected = state.find("202") != std::string::npos;
    EXPECT_EQ(state, corrected
                         ? "100|1|10.0000|NULL|PLN|1.0000; 201|2|NULL|8.0000|PLN|1.0000; "
                           "202|2|NULL|2.0000|PLN|1.0000 / 1|1|1|1 / 2|1; 0|1; 1|1 / "
                           "201|0|10.0000|8.0000|2; 202|1|0.0000|2.0000|2"
                         : "100|1|10.0000|NULL|PLN|1.0000; 201|2|NULL|10.0000|PLN|1.0000 / 1|0|NULL|0 / "
                           "2|1; 0|1 / ");
    return corrected;
  }

  // Back to the balance as it was approved.
  void Forget() {
    Sql(L"DELETE FROM dkr_Pozycja WHERE dko_Konto = '202'; UPDATE dkr_Pozycja SET dko_KwotaMa = 10, "
        L"dko_KwotaMaWaluta = 10 WHERE dko_Konto = '201'; DELETE FROM dkr_BilansOtwarciaZmianaSzczegoly; "
        L"DELETE "
        L"FROM dkr_BilansOtwarciaZmiana WHERE boz_Typ = 1; UPDATE dkr_BilansOtwarcia SET bo_Korygowany = 0, "
        L"bo_DataKorekty = NULL, bo_IdKorygujacy = NULL");
  }

  std::chrono::microseconds AnyMoment() {
    if (run_time_.count() == 0) {
      run_time_ = TimeOfAChild([this] { return Correct(); });
      EXPECT_TRUE(ExpectWhole());
      Forget();
    }
    // Now and then after the end, as a kill that comes too late.
    return std::chrono::microseconds(
        std::uniform_int_distribution<std::int64_t>(0, run_time_.count() * 3 / 2)(random_));
  }

  std::mt19937 random_{std::random_device()()};
  std::chrono::microseconds run_time_{0};
};

TEST_F(CorrectionKillsTest, AProcessKilledAtAnyMomentLeavesTheBalanceCorrectedWithItsHistoryOrNot) {
  for (int round = 0; round < kKills; ++round) {
    const std::chrono::microseconds moment = AnyMoment();
    const pid_t child = fork();
    if (child == 0) _exit(SUCCEEDED(Correct()) ? 0 : 1);
    std::this_thread::sleep_for(moment);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    SCOPED_TRACE("killed after " + std::to_string(moment.count()) + " us");
    Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
    RecordProperty("corrected" + std::to_string(round), ExpectWhole());
    RecordProperty("moment" + std::to_string(round), static_cast<int>(moment.count()));
    RecordProperty("run", static_cast<int>(run_time_.count()));
    Forget();
  }
}

}  // namespace
}  // namespace test
