#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "database/company.h"
#include "module/host/locks/multi_lock.h"
#include "platform/base/encoding.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"
#include "tests/module/host/object/test_order.h"

namespace test {
namespace {

using LocksTest = OrderTest;

CString HeldBy(TextView user, TextView workstation) {
  return CDrvSmartMessage(kErrObjectLocked).Format(user, workstation);
}

TEST_F(LocksTest, RefusalNamesTheHolderAllTheWayToTheUser) {
  LockElsewhere(Order::kLockType, 1);
  const auto order = Fetched();
  EXPECT_EQ(order->Edit(nullptr, instance()), kErrObjectLocked);
  EXPECT_EQ(com::ErrorText(kErrObjectLocked), HeldBy(L"Obcy", L"INNE"));
  EXPECT_EQ(order->state(), ObjectState::kRead);

  const auto other = NewOrder(L"Z2");
  CFlgObjectLock lock;
  other->on_step = [&](const std::string& step) {
    return step == "BeforeCommit" ? LockObject(lock, factory(), Order::kLockType, 1) : S_OK;
  };
  EXPECT_EQ(other->Update(), kErrObjectLocked);
  EXPECT_EQ(com::ErrorText(kErrObjectLocked), HeldBy(L"Obcy", L"INNE"));

  CFlgObjectLock own_code(E_ABORT);
  EXPECT_EQ(LockObject(own_code, factory(), Order::kLockType, 1), E_ABORT);
  EXPECT_EQ(LockObject(own_code, factory(), Order::kLockType, 1, 1), S_OK);
}

TEST_F(LocksTest, LockOutlastsARollbackAndEndsWithItsOwner) {
  AddUser(L"O'Hara", {Order::kRights.edit});
  LogIn(L"O'Hara");
  connection_->BeginTrans();
  Sql(L"UPDATE t_Order SET o_Year = 1");
  auto order = Locked();
  connection_->RollbackTrans();
  EXPECT_EQ(order->LockItem(), S_OK);
  EXPECT_EQ(Locks(), "900|1|O'Hara");
  order = nullptr;
  EXPECT_EQ(Locks(), "");
}

TEST_F(LocksTest, ObjectMayBeEditedWithoutALockRow) {
  const auto unlocked = Fetched();
  const auto untyped = Fetched();
  ASSERT_EQ(unlocked->SetUseLocks(false), S_OK);
  ASSERT_EQ(untyped->SetLockType(kObjectNone), S_OK);
  for (const auto& order : {unlocked, untyped}) {
    EXPECT_EQ(order->LockItem(), S_OK);
    EXPECT_EQ(order->state(), ObjectState::kEditing);
  }
  EXPECT_EQ(Locks(), "");

  const auto attached = com::Make<Order>();
  EXPECT_EQ(attached->AttachAndLock(factory(), 7), S_OK);
  EXPECT_EQ(Locks(), "900|7|Szef");
}

TEST_F(LocksTest, MultiLockTriesEveryRowAndGivesAllBack) {
  LockElsewhere(7, 101);
  {
    CFlgMultiLock locks;
    EXPECT_EQ(locks.Lock(1), E_FAIL);
    ASSERT_EQ(locks.Init(factory(), 7), S_OK);
    EXPECT_EQ(locks.LockFromQuery(L"SELECT d_Id FROM t_Delivery WHERE 1 = 0"), S_OK);

    const _RecordsetPtr rows = Select(connection_, L"SELECT d_Id FROM t_Delivery ORDER BY d_Id");
    rows->MoveNext();
    EXPECT_EQ(locks.LockFromRecordset(rows), E_FAIL);
    EXPECT_EQ(com::ErrorText(E_FAIL), HeldBy(L"Obcy", L"INNE"));
    EXPECT_EQ(rows->GetAbsolutePosition(), 2);
    EXPECT_EQ(Locks(), "7|100|Szef; 7|101|Obcy; 7|102|Szef");

    EXPECT_EQ(locks.UnlockAll(), S_OK);
    EXPECT_EQ(locks.Lock(100), S_OK);
    EXPECT_EQ(locks.Lock(-1, 0), S_OK);
    EXPECT_EQ(locks.Lock(-1, 1), S_OK);
    EXPECT_EQ(Locks(), "7|-1|Szef; 7|-1|Szef; 7|100|Szef; 7|101|Obcy");
  }
  {
    CFlgLockManager manager(factory());
    EXPECT_EQ(manager.Lock(8, 101), S_OK);
    EXPECT_EQ(manager.Lock(8, 101), S_OK);
    EXPECT_EQ(manager.Lock(7, 101), kErrObjectLocked);
    EXPECT_EQ(manager.GetErrorMessage(), HeldBy(L"Obcy", L"INNE"));
  }
  EXPECT_EQ(Locks(), "7|101|Obcy");
}

// While an operation holds an order of its transaction without a row, every other lock of this process is
// refused it, as the row would refuse it, naming this user; once let go, it is locked as any other.
TEST_F(LocksTest, OrderHeldWithoutARowIsRefusedToTheProcesssOtherLocks) {
  connection_->BeginTrans();
  const auto order = NewOrder(L"Z2");
  ASSERT_EQ(order->SetUseTransaction(false), S_OK);
  ASSERT_EQ(order->Update(), S_OK);
  const LONG id = order->id().ToLong();
  const auto held = Fetched(id);
  ASSERT_EQ(held->LockForOperation(), S_OK);
  EXPECT_EQ(Locks(), "");

  const auto other = Fetched(id);
  EXPECT_EQ(other->LockItem(), kErrObjectLocked);
  EXPECT_EQ(com::ErrorText(kErrObjectLocked), HeldBy(L"Szef", DrvGetComputerName()));
  EXPECT_EQ(Fetched(id)->LockForOperation(), kErrObjectLocked);
  {
    CFlgMultiLock locks;
    ASSERT_EQ(locks.Init(factory(), Order::kLockType), S_OK);
    EXPECT_EQ(locks.LockFromQuery(SqlText(L"SELECT o_Id FROM t_Order WHERE o_Id = %ld", id)), E_FAIL);
    EXPECT_EQ(locks.Lock(id), kErrObjectLocked);
  }
  EXPECT_EQ(Locks(), "");

  ASSERT_EQ(held->UnlockItem(), S_OK);
  EXPECT_EQ(other->LockItem(), S_OK);
  EXPECT_EQ(Locks(), base::ToUtf8(base::Format(L"900|%ld|Szef", id)));
  connection_->RollbackTrans();
}

// An order that the open transaction has inserted is hidden from every other session, so the locks of an
// operation inside that transaction need no row for it; once it is committed, or locked by a row of this
// process, it is locked as any other.
TEST_F(LocksTest, MultiLockWritesNoRowForWhatOnlyItsTransactionSees) {
  const auto lock_orders = [&](CFlgMultiLock& locks) {
    EXPECT_EQ(locks.Init(factory(), Order::kLockType), S_OK);
    return locks.LockFromQuery(L"SELECT o_Id FROM t_Order ORDER BY o_Id");
  };
  connection_->BeginTrans();
  const auto order = NewOrder(L"Z2");
  ASSERT_EQ(order->SetUseTransaction(false), S_OK);
  ASSERT_EQ(order->Update(), S_OK);
  const LONG id = order->id().ToLong();
  const CString held_here = base::Format(L"900|%ld|Szef", id);
  {
    CFlgMultiLock locks;
    EXPECT_EQ(lock_orders(locks), S_OK);
    ASSERT_NE(locks.GetLock(id), nullptr);
    EXPECT_TRUE(locks.GetLock(id)->IsLocked());
    EXPECT_EQ(Locks(), "900|1|Szef");
    EXPECT_EQ(locks.UnlockAll(), S_OK);
    EXPECT_FALSE(locks.GetLock(id)->IsLocked());
    EXPECT_EQ(Locks(), "");
  }
  {
    CFlgObjectLock own;
    ASSERT_EQ(LockObject(own, factory(), Order::kLockType, id), S_OK);
    CFlgMultiLock locks;
    EXPECT_EQ(lock_orders(locks), E_FAIL);
  }
  connection_->CommitTrans();
  for (const bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction);
    if (in_transaction) connection_->BeginTrans();
    CFlgMultiLock locks;
    EXPECT_EQ(lock_orders(locks), S_OK);
    EXPECT_EQ(Locks(), "900|1|Szef; " + base::ToUtf8(held_here));
    if (in_transaction) connection_->CommitTrans();
  }
  EXPECT_EQ(Locks(), "");
}

// The second process is this test program, started again with the company's folder in its environment.
class TwoProcessesTest : public OrderTest {
 protected:
  static constexpr char kFolderVariable[] = "KALVERO_TEST_LOCK_HOLDER";
  // Set when the second process is to take and give back the lock again and again.
  static constexpr char kFlipVariable[] = "KALVERO_TEST_LOCK_FLIPS";
  static constexpr int kReadyDescriptor = 3;

  static void SetUpTestSuite() {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) return;
    RecordingPresenter presenter;
    const app::Host host(database::OpenCompany(base::FromUtf8(folder), TestCompany::kName),
                         {CString(TestCompany::kName), L"Anna"}, presenter);
    if (std::getenv(kFlipVariable)) {
      bool ready = false;
      // Should the test itself die, this process does not stay for ever.
      for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
           std::chrono::steady_clock::now() < end;) {
        CFlgObjectLock lock;
        if (LockObject(lock, host.factory(), Order::kLockType, 1) == S_OK && lock.Unlock() == S_OK && !ready)
          ready = write(kReadyDescriptor, "!", 1) == 1;
      }
      _exit(1);
    }
    const auto order = com::Make<Order>();
    if (order->Fetch(host.factory(), 1) == S_OK && order->LockItem() == S_OK &&
        write(kReadyDescriptor, "!", 1) == 1) {
      sleep(300);
    }
    _exit(1);
  }

  // Answers once the process holds the lock, or has held it once when it flips; 0 when it could not be
  // started.
  pid_t StartHolder(bool flips = false) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyDescriptor);
    setenv(kFolderVariable, base::ToUtf8(company_.location()).c_str(), 1);
    if (flips) setenv(kFlipVariable, "1", 1);
    char program[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=TwoProcessesTest.*";
    char* arguments[] = {program, filter, nullptr};
    pid_t holder = 0;
    const bool started = posix_spawn(&holder, program, &actions, nullptr, arguments, environ) == 0;
    unsetenv(kFolderVariable);
    unsetenv(kFlipVariable);
    posix_spawn_file_actions_destroy(&actions);

    close(ready[1]);
    const base::ScopeExit close_pipe([&] { close(ready[0]); });
    char signal = 0;
    return started && read(ready[0], &signal, 1) == 1 ? holder : 0;
  }
};

TEST_F(TwoProcessesTest, LockOfAKilledProcessIsFreeAgain) {
  AddUser(L"Anna", {Order::kRights.edit});
  const auto order = Fetched();
  const pid_t holder = StartHolder();
  ASSERT_GT(holder, 0);

  EXPECT_EQ(order->LockItem(), kErrObjectLocked);
  EXPECT_EQ(com::ErrorText(kErrObjectLocked), HeldBy(L"Anna", DrvGetComputerName()));

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(order->LockItem(), S_OK);
  EXPECT_EQ(Locks(), "900|1|Szef");
}

// Another process takes the lock and gives it back as fast as it can: a refusal names who holds the object,
// or says that someone else does when the holder has let go in between; it never shows the lock table's key.
TEST_F(TwoProcessesTest, ALockRaceIsToldAsALockHeldElsewhere) {
  AddUser(L"Anna", {Order::kRights.edit});
  const pid_t flipper = StartHolder(true);
  ASSERT_GT(flipper, 0);
  const base::ScopeExit stop([&] {
    kill(flipper, SIGKILL);
    waitpid(flipper, nullptr, 0);
  });
  const CString held = HeldBy(L"Anna", DrvGetComputerName());
  const CString held_elsewhere = L"Obiekt jest zablokowany przez innego użytkownika.";
  int refused = 0;
  for (int attempt = 0; attempt < 5000; ++attempt) {
    CFlgObjectLock lock;
    const HRESULT hr = LockObject(lock, factory(), Order::kLockType, 1);
    if (hr == S_OK) {
      ASSERT_EQ(lock.Unlock(), S_OK);
      continue;
    }
    ++refused;
    ASSERT_EQ(hr, kErrObjectLocked);
    const CString text = com::ErrorText(kErrObjectLocked);
    ASSERT_TRUE(text == held || text == held_elsewhere) << base::ToUtf8(text);
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace test
