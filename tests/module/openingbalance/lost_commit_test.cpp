#include "platform/base/encoding.h"
#include "tests/module/openingbalance/balance_test.h"
#include "tests/support/postgresql/lost_commit_relay.h"

namespace test {
namespace {

// The editor's saves of a balance whose connection to the server breaks at the commit: before the server
// has it, or after the server has committed and before its answer is read.
class BalanceLostCommitTest : public BalanceTest {
 protected:
  BalanceLostCommitTest() {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
    if (!OnPostgresql()) return;
    relay_.emplace();
    LogInThrough(relay_->Through(company_.location()));
  }

  std::optional<LostCommitRelay> relay_;
};

// A save is told as the server ended it, and the user's next OK, as after a failure, stores each position
// once: the positions of a save that the server committed are not inserted again.
TEST_F(BalanceLostCommitTest, TheNextSaveAfterALostCommitStoresEachPositionOnce) {
  if (!OnPostgresql()) GTEST_SKIP() << "only a server's connection can be lost";
  const struct {
    const char* name;
    LostCommitRelay::Loss loss;
    const wchar_t* position;
    bool done;
    const char* positions;
  } kCases[] = {
      {"the answer of a new balance's commit", LostCommitRelay::Loss::kAnswer, L"100 Wn 5", true,
       "100|1|5.0000|NULL|PLN|1.0000"},
      {"the commit of a position", LostCommitRelay::Loss::kCommit, L"201 Ma 7", false,
       "100|1|5.0000|NULL|PLN|1.0000; 201|2|NULL|7.0000|PLN|1.0000"},
      {"the answer of a position's commit", LostCommitRelay::Loss::kAnswer, L"202 Ma 3", true,
       "100|1|5.0000|NULL|PLN|1.0000; 201|2|NULL|7.0000|PLN|1.0000; 202|2|NULL|3.0000|PLN|1.0000"},
  };
  for (const auto& [name, loss, position, done, positions] : kCases) {
    SCOPED_TRACE(name);
    HRESULT first = E_UNEXPECTED;
    HRESULT next = E_UNEXPECTED;
    editor = [&](CCoBilansOtwarcia& balance) {
      Add(balance, position);
      relay_->Arm("INSERT INTO \"dkr_Pozycja\"", loss);
      first = SaveAsTheEditorDoes(balance);
      EXPECT_TRUE(relay_->Struck());
      next = SaveAsTheEditorDoes(balance);
      return WynikEdytoraBO{IDOK, true};
    };
    EXPECT_EQ(NewBalance()->Wprowadz(nullptr, instance()), S_OK);
    if (done) {
      EXPECT_EQ(first, S_OK) << base::ToUtf8(com::ErrorText(first));
    } else {
      EXPECT_EQ(first, kErrCannotCommitTransaction);
    }
    EXPECT_EQ(next, S_OK) << base::ToUtf8(com::ErrorText(next));
    EXPECT_EQ(Positions(), positions);
  }
  EXPECT_EQ(Changes(), "2|1");
  EXPECT_EQ(LockCount(), 0);
}

}  // namespace
}  // namespace test
