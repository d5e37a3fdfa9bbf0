#include <sys/wait.h>
#include <unistd.h>

#include "database/company.h"
#include "platform/tessaran/sql.h"
#include "tests/support/host/test_host.h"

namespace {

constexpr TextView kTakeLock =
    L"INSERT INTO drv_blokada (obid, obextra, obtype, workstation, username) "
    L"VALUES (%ld, 0, 403, 'A', 'B')";
constexpr TextView kLocks = L"SELECT obid FROM drv_blokada ORDER BY obid";

using CompanySessionTest = test::HostTest;

TEST_F(CompanySessionTest, HasItsRowInTheSessionTableUntilItEnds) {
  EXPECT_EQ(Rows(L"SELECT ss_apid, ss_IdUzytkownika FROM pd_Sesja WHERE ss_spid = @@spid"), "32|1");
  Execute(LockConnection(factory()), kTakeLock, 1);
  connection_->BeginTrans();
  Sql(L"DELETE FROM pd_Dostep");
  host_.reset();

  EXPECT_EQ(test::RowsText(company_.Connect(),
                           L"SELECT (SELECT COUNT(*) FROM pd_Sesja), (SELECT COUNT(*) FROM drv_blokada), "
                           L"(SELECT COUNT(*) FROM pd_Dostep WHERE dst_Id = 38)"),
            "0|0|1");
}

// The locks have a session of their own, made only once they are asked for: a program that asks for none
// still takes its row away as it ends.
TEST_F(CompanySessionTest, LocksHaveASessionOfTheirOwnAndARowGoesAlsoWithoutOne) {
  host_.reset();
  EXPECT_EQ(test::RowsText(company_.Connect(), L"SELECT COUNT(*) FROM pd_Sesja"), "0");
  LogIn(kMainUser);
  EXPECT_NE(test::RowsText(LockConnection(factory()), L"SELECT @@spid"), Rows(L"SELECT @@spid"));
}

TEST_F(CompanySessionTest, ListsShareTheTransactionAndLocksOutlastIt) {
  connection_->BeginTrans();
  Sql(L"UPDATE pd__Podmiot SET pd_Nazwa = 'Nowa'");
  Execute(LockConnection(factory()), kTakeLock, 1);
  EXPECT_EQ(test::RowsText(SelectConnection(factory()), L"SELECT pd_Nazwa FROM pd__Podmiot"), "Nowa");
  EXPECT_EQ(test::RowsText(company_.Connect(), kLocks), "1");
  connection_->RollbackTrans();
  EXPECT_EQ(Rows(kLocks), "1");
}

// Another program on the company ends uncleanly after this one started and before its first lock, which
// comes in a transaction: the session made for the locks must not wait for that transaction.
TEST_F(CompanySessionTest, TheFirstLockInATransactionAfterAnotherProgramDiedTakesNoWait) {
  const pid_t child = fork();
  if (child == 0) {
    const _ConnectionPtr other = company_.Connect();
    Execute(other, kTakeLock, 7);
    _exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_EQ(status, 0);
  connection_->BeginTrans();
  Sql(L"UPDATE pd__Podmiot SET pd_Nazwa = 'Nowa'");
  Execute(LockConnection(factory()), kTakeLock, 1);
  connection_->CommitTrans();
  EXPECT_EQ(Rows(kLocks), "1");
}

TEST_F(CompanySessionTest, ClearsOnlyTheLocksOfSessionsThatAreGone) {
  Execute(LockConnection(factory()), kTakeLock, 1);
  Execute(company_.Connect(), kTakeLock, 2);
  LockElsewhere(403, 3);
  Execute(company_.Connect(), kTakeLock, 4);
  const _ConnectionPtr newcomer = company_.Connect();

  EXPECT_EQ(test::RowsText(LockConnection(factory()), kLocks), "1; 3");
}

// A program that starts clears what sessions that are gone left in both tables, each of several, and leaves
// what living ones hold.
TEST_F(CompanySessionTest, AStartClearsTheRowsOfSessionsThatAreGoneInBothTables) {
  constexpr TextView kSession =
      L"INSERT INTO pd_Sesja (ss_spid, ss_apid, ss_IdUzytkownika, ss_Stanowisko) VALUES (@@spid, 32, 1, 'X')";
  const _ConnectionPtr living = company_.Connect();
  Execute(living, kTakeLock, 5);
  Execute(living, kSession);
  for (LONG id = 1; id <= 3; ++id) {
    const _ConnectionPtr gone = company_.Connect();
    Execute(gone, kTakeLock, id);
    Execute(gone, kSession);
  }
  LogIn(kMainUser);

  EXPECT_EQ(Rows(kLocks), "5");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pd_Sesja WHERE ss_Stanowisko = 'X'"), "1");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pd_Sesja WHERE ss_spid = @@spid"), "1");
}

TEST_F(CompanySessionTest, NewIdsPassTheCounterAndEveryStoredKey) {
  EXPECT_GT(NewIdFor(factory(), L"pk_Kartoteka"), 100);
  Sql(L"CREATE TABLE t (name varchar(9) NULL, id int NOT NULL PRIMARY KEY)");
  EXPECT_EQ(NewIdFor(factory(), L"t", 3), 1);
  EXPECT_EQ(NewIdFor(factory(), L"T"), 4);
  Sql(L"INSERT INTO t (id) VALUES (50)");
  EXPECT_EQ(NewIdFor(factory(), L"t"), 51);
  Sql(L"DELETE FROM t");
  EXPECT_EQ(NewIdFor(factory(), L"t"), 52);

  EXPECT_RAISES(NewIdFor(factory(), L"t", 0), E_INVALIDARG);
  EXPECT_RAISES(NewIdFor(factory(), L"t", 2147483600), DISP_E_OVERFLOW);
  EXPECT_RAISES(NewIdFor(factory(), L"t; DROP TABLE t"), DB_E_NOTABLE);
}

// Two processes take ids at once, one of them in transactions of which every other is rolled back.
TEST(NewIds, AreNeverGivenToTwoProcesses) {
  constexpr LONG kRounds = 40;
  const test::TempFolder data;
  const auto work = [&](bool in_transactions) {
    test::RecordingPresenter presenter;
    const app::Host host(database::OpenCompany(test::LocationOf(data.path()), L"firma"), {L"firma", {}},
                         presenter);
    const _ConnectionPtr connection = ActiveConnection(host.factory());
    for (LONG round = 0; round < kRounds; ++round) {
      if (in_transactions) connection->BeginTrans();
      Execute(connection, L"INSERT INTO par__Ewid VALUES (%ld, 'nowy')",
              NewIdFor(host.factory(), L"par__Ewid"));
      if (in_transactions) round % 2 == 0 ? connection->RollbackTrans() : connection->CommitTrans();
    }
  };

  const pid_t child = fork();
  if (child == 0) _exit(FAILED(com::Guarded([&] { work(true); })));
  EXPECT_EQ(com::Guarded([&] { work(false); }), S_OK);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);

  const _ConnectionPtr connection =
      ado::Connect(database::OpenCompany(test::LocationOf(data.path()), L"firma")->Connect(L"firma"));
  EXPECT_EQ(SelectValue(connection, L"SELECT COUNT(*) FROM par__Ewid WHERE pe_Nazwa = 'nowy'"),
            kRounds + kRounds / 2);
}

}  // namespace
