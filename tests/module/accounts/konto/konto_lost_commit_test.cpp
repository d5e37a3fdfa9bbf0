#include "platform/base/encoding.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_chart.h"
#include "tests/support/postgresql/lost_commit_relay.h"

namespace {

using test::Account;
using test::LostCommitRelay;

// The statement of the server's SQL after which the commit is lost.
constexpr char kInsert[] = "INSERT INTO \"pk_Borvalin\"";

// Saves whose connection to the server breaks at the commit: before the server has it, or after the server
// has committed and before its answer is read.
class LostCommitTest : public test::ChartTest {
 protected:
  LostCommitTest() {
    if (!test::OnPostgresql()) return;
    relay_.emplace();
    LogInThrough(relay_->Through(company_.location()));
  }

  ObjectState StateOf(const Account& account) {
    ObjectState state = ObjectState::kNone;
    com::Check(account->GetItemState(&state));
    return state;
  }

  std::optional<LostCommitRelay> relay_;
};

// A save that the server committed is told as done, whatever became of the answer, and the account is the
// stored one; a save whose commit never reached the server is told as failed, stores nothing, and is saved
// by the next try. Either way the account is stored once, and the session goes on.
TEST_F(LostCommitTest, ASaveIsToldAsTheServerEndedItAndTheAccountIsStoredOnce) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "only a server's connection can be lost";
  const struct {
    const char* name;
    LostCommitRelay::Loss loss;
    const wchar_t* number;
    bool done;
  } kCases[] = {
      {"the answer of a synthetic account's commit", LostCommitRelay::Loss::kAnswer, L"130", true},
      {"the answer of a sub-account's commit", LostCommitRelay::Loss::kAnswer, L"130-1", true},
      {"the commit of a synthetic account", LostCommitRelay::Loss::kCommit, L"150", false},
      {"the commit of a sub-account", LostCommitRelay::Loss::kCommit, L"140-1", false},
  };
  AddAccount(L"140");
  for (const auto& [name, loss, number, done] : kCases) {
    SCOPED_TRACE(name);
    const Account account = NewAccount(number);
    account.Set(L"ko_Nazwa", L"Kasa " + CString(number));
    relay_->Arm(kInsert, loss);
    const HRESULT saved = account.Save();
    ASSERT_TRUE(relay_->Struck());
    const std::string stored = base::ToUtf8(SqlText(
        L"SELECT COUNT(*) FROM pk_Borvalin WHERE ko_Nr = '%ls' AND ko_Nazwa = 'Kasa %ls'", number, number));
    if (done) {
      EXPECT_EQ(saved, S_OK) << base::ToUtf8(com::ErrorText(saved));
      EXPECT_EQ(Rows(base::FromUtf8(stored)), "1");
    } else {
      EXPECT_EQ(saved, kErrCannotCommitTransaction);
      EXPECT_EQ(Rows(base::FromUtf8(stored)), "0");
      EXPECT_EQ(StateOf(account), ObjectState::kNew);
      EXPECT_EQ(account.Save(), S_OK);
    }
    EXPECT_EQ(StateOf(account), ObjectState::kRead);
    EXPECT_EQ(account.id(), AccountId(number));
    EXPECT_EQ(FetchAccount(number).Get(L"ko_Nazwa").ToText(), L"Kasa " + CString(number));
  }
  EXPECT_EQ(Chart(L"ko_Nr, ko_JestLisciem"), "130|0; 130-1|1; 140|0; 140-1|1; 150|1");
  EXPECT_EQ(Rows(L"SELECT pkk_Nr FROM pk_KlasyfikacjaKont WHERE pkk_Typ = 3 ORDER BY pkk_Nr"),
            "130; 140; 150");
  EXPECT_EQ(LockCount(), 0);
}

// An edited account whose commit's answer is lost is told as stored, and goes on being edited.
TEST_F(LostCommitTest, AnEditWhoseCommitsAnswerIsLostIsToldDoneAndGoesOn) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "only a server's connection can be lost";
  AddAccount(L"201");
  const Account account = EditAccount(L"201");
  account.Set(L"ko_Nazwa", L"Odbiorcy");
  relay_->Arm("UPDATE \"pk_Borvalin\"", LostCommitRelay::Loss::kAnswer);
  EXPECT_EQ(account.Save(), S_OK);
  ASSERT_TRUE(relay_->Struck());
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "201|Odbiorcy");
  account.Set(L"ko_Nazwa", L"Odbiorcy krajowi");
  EXPECT_EQ(account.Save(), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "201|Odbiorcy krajowi");
  EXPECT_EQ(account->UnlockItem(), S_OK);
  EXPECT_EQ(LockCount(), 0);
}

}  // namespace
