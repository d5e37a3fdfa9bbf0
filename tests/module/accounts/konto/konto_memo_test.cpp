// What saving accounts keeps through a transaction is read anew in the next one, after another program has
// changed it, and at once when the session itself changes it.

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/userobjects/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_script.h"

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
    return account.Save();
  }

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
