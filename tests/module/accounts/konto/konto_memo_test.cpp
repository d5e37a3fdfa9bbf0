// What saving accounts keeps through a transaction is read anew in the next one, after another program has
// changed it, and at once when the session itself changes it.

#include <sys/wait.h>
#include <unistd.h>

#include "database/company.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/userobjects/errors.h"
#include "platform/postgresql/round_trips.h"
#include "platform/sqlite/handle.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_script.h"
#include "tests/support/postgresql/test_server.h"

namespace {

using test::Account;

class AccountMemoTest : public test::ScriptTest {
 protected:
  // New under the parent, named by its number or id (or synthetic), numbered, named and saved inside the
  // caller's transaction.
  HRESULT AddInTransaction(TextView number, const Variant& parent = {},
                           std::initializer_list<test::Column> columns = {}) {
    const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
    com::Check(parameters->put_Typ(parent.IsEmpty() ? kNewSynthetic : kNewOnNextLevel));
    if (!parent.IsEmpty()) com::Check(parameters->put_Parent(parent));
    const Account account;
    com::Check(account->SetUseTransaction(false));
    com::Check(account.konto()->put_IdRokuObrotowego(year_));
    if (const HRESULT hr = account->New(factory(), parameters); FAILED(hr)) return hr;
    account.Set(L"ko_Nr", number).Set(L"ko_Nazwa", L"Konto " + CString(number));
    if (parent.IsEmpty()) account.Set(L"ko_Bilansowe", true);
    for (const auto& [column, value] : columns) account.Set(column, value);
    const HRESULT hr = account.Save();
    fault_ = account.Fault();
    return hr;
  }

  // The number is refused as the check of the database refuses it.
  void ExpectTaken(HRESULT hr) const {
    EXPECT_EQ(hr, kErrDuplicateAccountNumber);
    EXPECT_EQ(fault_, L"Proszę wpisać unikalny numer analityki.");
  }

  // What the engines have run for this process, on either.
  static std::int64_t Statements() { return sqlite::StatementsRun() + postgresql::StatementsSent(); }

  // Whether another process could write the chart within a short wait.
  bool WritesElsewhere(TextView batch) {
    const pid_t child = fork();
    if (child == 0) {
      const HRESULT hr = com::Guarded([&] {
        const auto server = database::OpenCompany(company_.location(), test::TestCompany::kName);
        const _ConnectionPtr other = ado::Connect(server->Connect(test::TestCompany::kName));
        other->ExecuteNoRecords(L"SET LOCK_TIMEOUT 200");
        other->ExecuteNoRecords(batch);
      });
      _exit(SUCCEEDED(hr) ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // The last fault of the last account that AddInTransaction made.
  CString fault_;

  // Saves accounts in a transaction of their own, which is committed.
  template <class Body>
  void InTransaction(const Body& body) {
    Transaction transaction(connection_);
    body();
    transaction.Commit();
  }
};

TEST_F(AccountMemoTest, ClosedYearIsSeenInTheNextTransaction) {
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"100"), S_OK); });
  ChangeElsewhere(SqlText(L"UPDATE pd_RokObrotowy SET robr_Zamkniety = 1 WHERE robr_Id = %ld", year_));
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"101"), kErrYearClosed); });
}

TEST_F(AccountMemoTest, YearClosedByTheSessionItselfIsSeenAtOnce) {
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"100"), S_OK);
    CloseFiscalYear(year_);
    EXPECT_EQ(AddInTransaction(L"101"), kErrYearClosed);
  });
}

TEST_F(AccountMemoTest, ParentsPostingsAreSeenInTheNextTransaction) {
  AddAccount(L"201");
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK); });
  ASSERT_EQ(DeleteAccount(L"201-01"), S_OK);
  ChangeElsewhere(
      SqlText(L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto) VALUES (1, %ld, '201')", year_));
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"201-02", L"201"), kErrParentHasEntries); });
}

// A parent that the database found without postings stays so for the transaction's sub-accounts until the
// session writes one on it.
TEST_F(AccountMemoTest, PostingsThatTheSessionWritesOnAStoredParentAreSeenAtOnce) {
  AddAccount(L"201");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK);
    EXPECT_EQ(AddInTransaction(L"201-02", L"201"), S_OK);
    Sql(SqlText(L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto) VALUES (1, %ld, '201')", year_));
    EXPECT_EQ(AddInTransaction(L"201-03", L"201"), kErrParentHasEntries);
  });
  EXPECT_EQ(Chart(), "201; 201-01; 201-02");
}

// An account that the transaction made has no postings until the session writes one on it.
TEST_F(AccountMemoTest, PostingsOnAnAccountThatTheTransactionMadeAreSeenAtOnce) {
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"150"), S_OK);
    EXPECT_EQ(AddInTransaction(L"150-01", L"150"), S_OK);
    // Made as a link makes an account that gets sub-accounts.
    EXPECT_EQ(AddInTransaction(L"150-01-1", L"150-01", {{L"ko_JestLisciem", false}}), S_OK);
    Sql(SqlText(L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto) VALUES (1, %ld, '150-01-1')",
                year_));
    EXPECT_EQ(AddInTransaction(L"150-01-1-1", L"150-01-1"), kErrParentHasEntries);
  });
  EXPECT_EQ(Chart(), "150; 150-01; 150-01-1");
}

// Postings follow their account when the session renumbers it, though no statement names them.
TEST_F(AccountMemoTest, PostingsThatFollowARenumberedAccountAreSeenAtOnce) {
  AddAccount(L"201");
  AddAccount(L"202");
  AddPosting(L"201");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"202-01", L"202"), S_OK);
    Execute(connection_,
            L"UPDATE pk_Borvalin SET ko_Nr = '203' + SUBSTRING(ko_Nr, 4, 10) WHERE ko_Nr LIKE '202%%'");
    Execute(connection_, L"UPDATE pk_Borvalin SET ko_Nr = '202' WHERE ko_Nr = '201'");
    EXPECT_EQ(AddInTransaction(L"202-02", L"202"), kErrParentHasEntries);
  });
}

// A row that failed to be written sets no width for the sub-accounts after it.
TEST_F(AccountMemoTest, SubAccountThatFailedToBeWrittenSetsNoWidth) {
  AddAccount(L"201");
  InTransaction([&] {
    EXPECT_NE(AddInTransaction(L"201-01", L"201", {{L"ko_IdStawkiVAT", 9999}}), S_OK);
    EXPECT_EQ(AddInTransaction(L"201-001", L"201"), S_OK);
  });
  EXPECT_EQ(Chart(), "201; 201-001");
}

// Accounts that a rollback to a savepoint took back are no parents any more, though the memo saw them saved.
TEST_F(AccountMemoTest, AccountsRolledBackToASavepointAreGone) {
  AddAccount(L"201");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK);
    EXPECT_EQ(AddInTransaction(L"201-02", L"201"), S_OK);
    Execute(connection_, L"SAVE TRANSACTION Przed");
    EXPECT_EQ(AddInTransaction(L"202"), S_OK);
    EXPECT_EQ(AddInTransaction(L"202-01", L"202", {{L"ko_Kartotekowe", true}}), S_OK);
    Execute(connection_, L"ROLLBACK TRANSACTION Przed");
    EXPECT_EQ(AddInTransaction(L"202-02", L"202"), kErrInvalidAccountNumber);
  });
  EXPECT_EQ(Chart(), "201; 201-01; 201-02");
}

TEST_F(AccountMemoTest, SubAccountWidthIsSeenInTheNextTransaction) {
  AddAccount(L"201");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK);
    EXPECT_EQ(AddInTransaction(L"201-2", L"201"), S_OK);
  });
  // The smallest sub-account sets the width that the others are padded to.
  ChangeElsewhere(
      SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, "
              L"ko_JestLisciem, ko_Bilansowe) VALUES (9000, %ld, '201-0001', 'Obce', 1, 1, 1)",
              year_));
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"201-7", L"201"), S_OK); });
  EXPECT_EQ(Chart(), "201; 201-0001; 201-0007; 201-01; 201-02");
}

// A parent that another program changed between two transactions; each case has a parent of its own, and
// the chart holds the cases before it.
TEST_F(AccountMemoTest, ParentChangedElsewhereIsSeenInTheNextTransaction) {
  struct Case {
    const wchar_t* parent;
    const wchar_t* elsewhere;
    const wchar_t* next;
    HRESULT saved;
    const char* chart;
  };
  const Case cases[] = {
      {L"201", L"UPDATE pk_Borvalin SET ko_Powiazane = 1 WHERE ko_Nr = '201' AND ko_IdRokuObrotowego = %ld",
       L"201-03", kErrParentBelongsToRegistry, "201; 201-01; 201-02"},
      {L"301",
       L"UPDATE pk_Borvalin SET ko_Nr = '302' + SUBSTRING(ko_Nr, 4, 10) WHERE ko_Nr LIKE '301%%' AND "
       L"ko_IdRokuObrotowego = %ld",
       L"302-03", S_OK, "201; 201-01; 201-02; 302; 302-01; 302-02; 302-03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elsewhere);
    const CString parent(c.parent);
    const LONG id = AddAccount(parent);
    InTransaction([&] {
      EXPECT_EQ(AddInTransaction(parent + L"-01", id), S_OK);
      EXPECT_EQ(AddInTransaction(parent + L"-02", id), S_OK);
    });
    ChangeElsewhere(SqlText(c.elsewhere, year_));
    InTransaction([&] { EXPECT_EQ(AddInTransaction(c.next, id), c.saved); });
    EXPECT_EQ(Chart(), c.chart);
  }
}

// The numbers below a parent are read at once for the second sub-account of a transaction; those that another
// program took since the last transaction are among them, compared as the database compares them.
TEST_F(AccountMemoTest, NumbersTakenElsewhereAreSeenInTheNextTransaction) {
  AddAccount(L"201");
  InTransaction([&] {
    for (const TextView number : {L"201-01", L"201-02", L"201-03"})
      EXPECT_EQ(AddInTransaction(number, L"201"), S_OK);
  });
  for (const TextView number : {L"201-04", L"201-0a", L"201-05 "}) {
    ChangeElsewhere(
        SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, "
                L"ko_JestLisciem, ko_Bilansowe) VALUES (%ld, %ld, '%ls', 'Obce', 1, 1, 1)",
                9000 + number[4] + number[5], year_, number));
  }
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"201-06", L"201"), S_OK);
    for (const TextView number : {L"201-04", L"201-0A", L"201-05", L"201-06"}) {
      SCOPED_TRACE(testing::PrintToString(CString(number)));
      ExpectTaken(AddInTransaction(number, L"201"));
    }
    EXPECT_EQ(AddInTransaction(L"201-07", L"201"), S_OK);
  });
  EXPECT_EQ(Rows(SqlText(L"SELECT COUNT(*) FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld", year_)), "9");
}

// While the transaction holds what it has read, no other program can take a number.
TEST_F(AccountMemoTest, NoNumberIsTakenElsewhereWhileTheTransactionHoldsItsNumbers) {
  AddAccount(L"201");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK);
    EXPECT_EQ(AddInTransaction(L"201-02", L"201"), S_OK);
    EXPECT_FALSE(WritesElsewhere(
        SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, "
                L"ko_JestLisciem, ko_Bilansowe) VALUES (9000, %ld, '201-03', 'Obce', 1, 1, 1)",
                year_)));
    EXPECT_EQ(AddInTransaction(L"201-03", L"201"), S_OK);
  });
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"),
            "201|Konto 201; 201-01|Konto 201-01; 201-02|Konto 201-02; 201-03|Konto 201-03");
}

// What the operation itself does to the numbers after it has read them: its saves, a save that failed, its
// own SQL, a renumbered account and work taken back to a savepoint.
TEST_F(AccountMemoTest, NumbersFollowWhatTheTransactionDoes) {
  AddAccount(L"201");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK);
    EXPECT_EQ(AddInTransaction(L"201-02", L"201"), S_OK);
    ExpectTaken(AddInTransaction(L"201-02", L"201"));
    EXPECT_NE(AddInTransaction(L"201-03", L"201", {{L"ko_IdStawkiVAT", 9999}}), S_OK);
    EXPECT_EQ(AddInTransaction(L"201-03", L"201"), S_OK);

    Sql(
        SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, "
                L"ko_JestLisciem, ko_Bilansowe) VALUES (9000, %ld, '201-04', 'Wpisane', 1, 1, 1)",
                year_));
    ExpectTaken(AddInTransaction(L"201-04", L"201"));

    const Account renumbered = FetchAccount(L"201-01");
    ASSERT_EQ(renumbered->SetUseTransaction(false), S_OK);
    ASSERT_EQ(renumbered->LockItem(), S_OK);
    ASSERT_EQ(renumbered.Set(L"ko_Nr", L"201-09").Save(), S_OK);
    ASSERT_EQ(renumbered->UnlockItem(), S_OK);
    ExpectTaken(AddInTransaction(L"201-09", L"201"));
    EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK);

    Sql(L"SAVE TRANSACTION Przed");
    EXPECT_EQ(AddInTransaction(L"201-05", L"201"), S_OK);
    Sql(L"ROLLBACK TRANSACTION Przed");
    EXPECT_EQ(AddInTransaction(L"201-05", L"201"), S_OK);
  });
  EXPECT_EQ(Chart(), "201; 201-01; 201-02; 201-03; 201-04; 201-05; 201-09");
}

// A save that writes no row of the chart, as that of an account left as it was, is no change of it: the
// session's next change by SQL, of a number or of a parent, is still seen.
TEST_F(AccountMemoTest, SaveThatWritesNoRowOfTheChartLeavesTheNextChangeSeen) {
  AddAccount(L"201");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK);
    EXPECT_EQ(AddInTransaction(L"201-02", L"201"), S_OK);
    const auto save_unchanged = [&] {
      const Account unchanged = FetchAccount(L"201-01");
      ASSERT_EQ(unchanged->SetUseTransaction(false), S_OK);
      ASSERT_EQ(unchanged->LockItem(), S_OK);
      ASSERT_EQ(unchanged.Save(), S_OK);
      ASSERT_EQ(unchanged->UnlockItem(), S_OK);
    };
    save_unchanged();
    Sql(L"DELETE FROM pk_Borvalin WHERE ko_Nr = '201-02'");
    EXPECT_EQ(AddInTransaction(L"201-02", L"201"), S_OK);
    save_unchanged();
    Sql(L"UPDATE pk_Borvalin SET ko_Powiazane = 1 WHERE ko_Nr = '201'");
    EXPECT_EQ(AddInTransaction(L"201-03", L"201"), kErrParentBelongsToRegistry);
  });
  EXPECT_EQ(Chart(), "201; 201-01; 201-02");
}

// The parent's flags that the session itself changes by SQL reach the next sub-account at once.
TEST_F(AccountMemoTest, ParentChangedByTheSessionIsSeenAtOnce) {
  AddAccount(L"201");
  AddAccount(L"202");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"201-01", L"201"), S_OK);
    EXPECT_EQ(AddInTransaction(L"202-01", L"202"), S_OK);
    Sql(L"UPDATE pk_Borvalin SET ko_Powiazane = 1 WHERE ko_Nr = '201'");
    Sql(L"UPDATE pk_Borvalin SET ko_Bilansowe = 0, ko_Wynikowe = 1 WHERE ko_Nr = '202'");
    EXPECT_EQ(AddInTransaction(L"201-02", L"201"), kErrParentBelongsToRegistry);
    EXPECT_EQ(AddInTransaction(L"202-02", L"202"), S_OK);
  });
  EXPECT_EQ(Chart(L"ko_Nr, ko_Bilansowe, ko_Wynikowe"),
            "201|1|0; 201-01|1|0; 202|0|1; 202-01|1|0; 202-02|0|1");
}

// Once the transaction knows the parent and the numbers below it, a new sub-account asks nothing of its own,
// and has no sub-accounts to bring into line before its commit: one that settles and is linked costs what a
// plain one costs.
TEST_F(AccountMemoTest, NewSubAccountSendsNothingForItsSubAccounts) {
  std::int64_t statements[2] = {};
  for (const bool linked : {false, true}) {
    const CString parent = linked ? L"202" : L"201";
    AddAccount(parent);
    InTransaction([&] {
      EXPECT_EQ(AddInTransaction(parent + L"-01", parent), S_OK);
      EXPECT_EQ(AddInTransaction(parent + L"-02", parent), S_OK);
      const std::int64_t before = Statements();
      EXPECT_EQ(AddInTransaction(parent + L"-03", parent,
                                 {{L"ko_Powiazane", linked}, {L"ko_Rozrachunkowe", linked}}),
                S_OK);
      statements[linked] = Statements() - before;
    });
  }
  EXPECT_EQ(statements[true], statements[false]);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Powiazane, ko_Rozrachunkowe"),
            "201|0|0; 201-01|0|0; 201-02|0|0; 201-03|0|0; 202|0|0; 202-01|0|0; 202-02|0|0; 202-03|1|1");
}

// A series of adds, as the chart window makes them, asks nothing again of a parent that it has written: the
// parent whose leaf flag the first sub-account saved is known from the row that it wrote. The first parent's
// accounts warm up what the statements of the second have in common.
TEST_F(AccountMemoTest, SubAccountsAskNothingAgainOfTheParentThatTheTransactionWrote) {
  std::int64_t statements[4] = {};
  InTransaction([&] {
    for (const CString parent : {L"301", L"302"}) {
      EXPECT_EQ(AddInTransaction(parent), S_OK);
      const LONG parent_id = AccountId(parent);
      for (int i = 0; i < std::ssize(statements); ++i) {
        const std::int64_t before = Statements();
        EXPECT_EQ(AddInTransaction(base::Format(L"%ls-0%d", parent, i + 1), parent_id), S_OK);
        statements[i] = Statements() - before;
      }
    }
  });
  EXPECT_EQ(Chart(L"ko_Nr, ko_JestLisciem"),
            "301|0; 301-01|1; 301-02|1; 301-03|1; 301-04|1; 302|0; 302-01|1; 302-02|1; 302-03|1; 302-04|1");
  // What the server's engine sends for a statement depends on its own work too, such as its locks.
  if (test::OnPostgresql()) return;
  EXPECT_EQ(statements[3], statements[2]);
  // Beside its row, the second takes a new block of ids (two), as the update of the parent's flag has ended
  // the last one.
  EXPECT_LE(statements[1], statements[2] + 2);
  // The parent is new in the transaction, and so known from the row that it wrote, without postings and
  // with only the numbers below it that the session has saved since. The first takes a block of ids and
  // reads those numbers, which tell how wide its sub-accounts are and whether its own number is taken
  // (three); it saves the parent's flag, which reads the parent's row and its own fields and writes the flag
  // (three). Its lock needs no row.
  EXPECT_LE(statements[0], statements[2] + 6);
}

// What lies below a synthetic account that the transaction made, left over from one deleted before, is read
// with its first sub-account: the width and the numbers taken are those of the rows that it left.
TEST_F(AccountMemoTest, NumbersLeftBelowANewSyntheticAccountAreRead) {
  AddAccount(L"402");
  AddAccount(L"402-05");
  Sql(L"UPDATE pk_Borvalin SET ko_Nr = '401-05' WHERE ko_Nr = '402-05'");
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"401"), S_OK);
    const LONG parent_id = AccountId(L"401");
    ExpectTaken(AddInTransaction(L"401-5", parent_id));
    EXPECT_EQ(AddInTransaction(L"401-6", parent_id), S_OK);
  });
  EXPECT_EQ(Chart(), "401; 401-05; 401-06; 402");
}

// The parent whose flags its first sub-account saved is to the next sub-accounts what it wrote: the currency
// went to the first sub-account, and the parent is no leaf.
TEST_F(AccountMemoTest, ParentsAreWhatTheTransactionWroteOfThem) {
  InTransaction([&] {
    EXPECT_EQ(AddInTransaction(L"130", {}, {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}}), S_OK);
    const LONG parent_id = AccountId(L"130");
    EXPECT_EQ(AddInTransaction(L"130-01", parent_id), S_OK);
    EXPECT_EQ(AddInTransaction(L"130-02", parent_id), S_OK);
    EXPECT_EQ(AddInTransaction(L"130-01-1", L"130-01"), S_OK);
  });
  EXPECT_EQ(Chart(L"ko_Nr, ko_JestLisciem, ko_Walutowe, ko_Waluta"),
            "130|0|0|NULL; 130-01|0|0|NULL; 130-01-1|1|1|EUR; 130-02|1|0|NULL");
}

TEST_F(AccountMemoTest, OwnTabsAreSeenInTheNextTransaction) {
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"100"), S_OK); });
  ChangeElsewhere(
      L"CREATE TABLE fo_Test (ft_Id int PRIMARY KEY, fo_ObiektGlownyId int, fo_ObiektGlownyTyp int, ft_Opis "
      L"varchar(20)) "
      L"INSERT INTO fo_ObiektDefinicja (fod_Id, fod_Tabela, fod_KolumnaId) VALUES (1, 'fo_Test', 'ft_Id') "
      L"INSERT INTO fo_Zakladka (foz_Id, foz_IdDefinicji, foz_Nazwa) VALUES (1, 1, 'Opis') "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Typ, fop_Nazwa, fop_Kolumna, fop_Wymagane) "
      L"VALUES (1, 1, 0, 'Opis', 'ft_Opis', 1) "
      L"INSERT INTO fo_ZakladkaWlasnaPowiazanie (fozp_ObiektTyp, fozp_IdDefinicji) VALUES (-138, 1)");
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"101"), kErrFieldRequired); });
}

TEST_F(AccountMemoTest, OwnFieldsAreSeenInTheNextTransaction) {
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"100"), S_OK); });
  ChangeElsewhere(
      L"INSERT INTO pw_Pole (pwp_TypObiektu, pwp_Pole, pwp_Typ, pwp_Nazwa, pwp_Wymagane) "
      L"VALUES (-138, 'pwd_Tekst01', 3, 'Opiekun', 1)");
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"101"), kErrRequiredOwnFieldEmpty); });
}

TEST_F(AccountMemoTest, DefaultFlagIsSeenInTheNextTransaction) {
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"100"), S_OK); });
  ChangeElsewhere(
      L"INSERT INTO fl__Flagi (flg_Id, flg_IdGrupy, flg_Text, flg_Domyslna) VALUES (900, 25, 'Nowe', 1)");
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"101"), S_OK); });
  EXPECT_EQ(Rows(L"SELECT ko_Nr, flw_IdFlagi FROM fl_Wartosc JOIN pk_Borvalin ON ko_Id = flw_IdObiektu"),
            "101|900");
}

TEST_F(AccountMemoTest, AuditSettingsAreSeenInTheNextTransaction) {
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"100"), S_OK); });
  ChangeElsewhere(L"INSERT INTO drv_SzpiegParametr VALUES (-138, 0, 1)");
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"101"), S_OK); });
  EXPECT_EQ(Rows(L"SELECT ko_Nr FROM drv_Slad JOIN pk_Borvalin ON ko_Id = drvt_IdObiektu"), "101");
}

TEST_F(AccountMemoTest, ScriptBindingsAreSeenInTheNextTransaction) {
  const LONG component = AddComponent(L"Sub PoZainicjowaniuObiektu : Note \"new\" : End Sub");
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"100"), S_OK); });
  EXPECT_EQ(TakeNotes(), "");
  ChangeElsewhere(
      SqlText(L"INSERT tv2_Operacja (tv2os_Id, tv2os_IdKomponentu, tv2os_NazwaFunkcji) "
              L"VALUES (900, %ld, 'PoZainicjowaniuObiektu')",
              component));
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"101"), S_OK); });
  EXPECT_EQ(TakeNotes(), "new");
}

TEST_F(AccountMemoTest, UsageIsReadWhenAskedFor) {
  AddAccount(L"100");
  const Account account = FetchAccount(L"100");
  ChangeElsewhere(
      SqlText(L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto) VALUES (1, %ld, '100')", year_));
  EXPECT_NE(account->CanDelete(), S_OK);
}

// Read when first asked for, the uses are those of the number that the account has by then.
TEST_F(AccountMemoTest, UsageIsOfTheNumberThatTheAccountHasWhenAsked) {
  AddAccount(L"100");
  AddPosting(L"100");
  const Account account = EditAccount(L"100");
  account.Set(L"ko_Nr", L"109");
  ASSERT_EQ(account.Save(), S_OK);
  EXPECT_EQ(account->CanDelete(), kErrDeleteHasEntries);
}

TEST_F(AccountMemoTest, IdsOfABlockAreNeverTakenElsewhere) {
  InTransaction([&] {
    for (const TextView number : {L"100", L"101", L"102", L"103"}) EXPECT_EQ(AddInTransaction(number), S_OK);
  });
  const LONG last = AccountId(L"103");
  ChangeElsewhere(
      SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, "
              L"ko_JestLisciem, ko_Bilansowe) VALUES (%ld, %ld, '900', 'Obce', 0, 1, 1)",
              last + 1, year_));
  InTransaction([&] { EXPECT_EQ(AddInTransaction(L"104"), S_OK); });
  EXPECT_GT(AccountId(L"104"), last + 1);
}

}  // namespace
