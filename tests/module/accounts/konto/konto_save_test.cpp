#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "database/company.h"
#include "module/accounts/konto/konto.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_chart.h"

namespace {

using test::Account;

class AccountSaveTest : public test::ChartTest {
 protected:
  std::string Leaves() { return Chart(L"ko_Nr, ko_JestLisciem"); }

  std::string Classified(LONG year_id) {
    return Rows(
        SqlText(L"SELECT pkk_Nr, pkk_Nazwa FROM pk_KlasyfikacjaKont WHERE pkk_Typ=3 AND "
                L"pkk_IdRokuObrotowego=%ld ORDER BY pkk_Nr",
                year_id));
  }
};

TEST_F(AccountSaveTest, ParentIsALeafOnlyWithoutSubAccounts) {
  AddAccount(L"130", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}, {L"ko_PodlegaWycenie", true}});
  AddAccount(L"130-1");
  AddAccount(L"130-2");
  EXPECT_EQ(Leaves(), "130|0; 130-1|1; 130-2|1");

  ASSERT_EQ(DeleteAccount(L"130-1"), S_OK);
  EXPECT_EQ(Leaves(), "130|0; 130-2|1");
  ASSERT_EQ(DeleteAccount(L"130-2"), S_OK);
  EXPECT_EQ(Chart(L"ko_JestLisciem, ko_Walutowe, ko_Waluta, ko_PodlegaWycenie"), "1|0|NULL|0");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(AccountSaveTest, ParentEditedElsewhereUndoesTheWholeSave) {
  LockElsewhere(kObjectKonto, AddAccount(L"130"));

  EXPECT_EQ(NewAccount(L"130-1").Save(), kErrObjectLocked);
  EXPECT_THAT(com::ErrorText(kErrObjectLocked), testing::HasSubstr(L"Obcy"));
  EXPECT_EQ(Leaves(), "130|1");
}

TEST_F(AccountSaveTest, NewAccountSeesWhatBecameOfItsParentMeanwhile) {
  AddAccount(L"130");
  AddAccount(L"130-1");
  const Account second = NewAccount(L"130-2");
  const Account third = NewAccount(L"130-3");

  ASSERT_EQ(DeleteAccount(L"130-1"), S_OK);
  ASSERT_EQ(second.Save(), S_OK);
  EXPECT_EQ(Leaves(), "130|0; 130-2|1");

  ASSERT_EQ(DeleteAccount(L"130"), S_OK);
  EXPECT_EQ(third.Save(), kErrInvalidAccountNumber);
  EXPECT_EQ(Chart(), "");
}

// Two workstations save the same number at once: the check of each passes before the other's row is
// committed, and the database refuses the later one.
TEST_F(AccountSaveTest, NumberTakenElsewhereAfterTheCheckIsRefusedAsTheCheckRefusesIt) {
  AddAccount(L"201");
  LONG other_id = 9000;
  for (const TextView typed : {L"130", L"201-1"}) {
    SCOPED_TRACE(testing::PrintToString(CString(typed)));
    const Account account = NewAccount(typed);
    ASSERT_EQ(account->Validate(), S_OK);
    const CString number = account.Get(L"ko_Nr").ToText();
    ChangeElsewhere(
        SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Bilansowe) "
                L"VALUES (%ld, %ld, '%ls', 'Obce', 1)",
                ++other_id, year_, number));
    EXPECT_EQ(account->Update(), kErrDuplicateAccountNumber);
    EXPECT_EQ(com::ErrorText(kErrDuplicateAccountNumber), L"Proszę wpisać unikalny numer analityki.");
    EXPECT_EQ(AccountId(number), other_id);
  }
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "130|Obce; 201|Konto 201; 201-1|Obce");
}

// Here the other workstation's save is under way when this one's begins, and this one waits for its end.
TEST_F(AccountSaveTest, SaveThatWaitedForAnotherOfTheSameNumberIsRefusedAsTheCheckRefusesIt) {
  const Account account = NewAccount(L"130");
  ASSERT_EQ(account->Validate(), S_OK);
  int inserted[2];
  ASSERT_EQ(pipe(inserted), 0);
  const pid_t other = fork();
  if (other == 0) {
    const HRESULT hr = com::Guarded([&] {
      const auto server = database::OpenCompany(company_.location(), test::TestCompany::kName);
      const _ConnectionPtr connection = ado::Connect(server->Connect(test::TestCompany::kName));
      connection->BeginTrans();
      connection->ExecuteNoRecords(
          SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Bilansowe) "
                  L"VALUES (9000, %ld, '130', 'Obce', 1)",
                  year_));
      com::Require(write(inserted[1], "+", 1) == 1, E_FAIL);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      connection->CommitTrans();
    });
    _exit(SUCCEEDED(hr) ? 0 : 1);
  }
  char mark = 0;
  ASSERT_EQ(read(inserted[0], &mark, 1), 1);

  EXPECT_EQ(account->Update(), kErrDuplicateAccountNumber);
  EXPECT_EQ(com::ErrorText(kErrDuplicateAccountNumber), L"Proszę wpisać unikalny numer analityki.");
  int status = -1;
  waitpid(other, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "130|Obce");
}

TEST_F(AccountSaveTest, ParentBookedOnOrLinkedMeanwhileTakesNoSubAccount) {
  AddAccount(L"100");
  const LONG id = AddAccount(L"500");
  const Account under_booked = NewAccount(L"100-1");
  const Account under_linked = NewAccount(L"500-77");
  AddPosting(L"100");
  ASSERT_EQ(Account().konto()->PodlaczKP(instance(), id, AddOwnRegistry(L"Działy", {L"Hala"}), false, false),
            S_OK);

  EXPECT_EQ(under_booked.Save(), kErrParentHasEntries);
  EXPECT_EQ(under_linked.Save(), kErrParentBelongsToRegistry);
  EXPECT_EQ(Leaves(), "100|1; 500|0; 500-01|1");
}

TEST_F(AccountSaveTest, NewKindReachesTheSubAccountsAndEndsValuation) {
  AddAccount(L"400", {{L"ko_Rozrachunkowe", true}});
  AddAccount(L"400-1", {{L"ko_PodlegaWycenie", true}});
  AddAccount(L"401", {{L"ko_PodlegaWycenie", true}});
  const auto make_result = [](const Account& account) {
    return account.Set(L"ko_Bilansowe", false).Set(L"ko_Wynikowe", true).Save();
  };
  ASSERT_EQ(make_result(EditAccount(L"400")), S_OK);
  ASSERT_EQ(make_result(EditAccount(L"401")), S_OK);

  EXPECT_EQ(Chart(L"ko_Bilansowe, ko_Wynikowe, ko_PodlegaWycenie"), "0|1|0; 0|1|0; 0|1|0");
}

TEST_F(AccountSaveTest, UnlinkedAccountChangesKindAndSettlementInOneSave) {
  AddAccount(L"200");
  ASSERT_EQ(EditAccount(L"200").Set(L"ko_Wynikowe", true).Set(L"ko_Rozrachunkowe", true).Save(), S_OK);
  EXPECT_EQ(Chart(L"ko_Bilansowe, ko_Wynikowe, ko_Rozrachunkowe"), "1|1|1");
}

TEST_F(AccountSaveTest, RenumberingTakesSubAccountsAndPostingsAlong) {
  for (const TextView number : {L"201", L"201-01", L"201-01-1", L"202"}) AddAccount(number);
  AddPosting(L"201-01-1");

  ASSERT_EQ(EditAccount(L"201-01").Set(L"ko_Nr", L"201-2").Save(), S_OK);
  ASSERT_EQ(EditAccount(L"201").Set(L"ko_Nr", L"210").Save(), S_OK);
  EXPECT_EQ(Chart(), "202; 210; 210-02; 210-02-1");
  EXPECT_EQ(Rows(L"SELECT dko_Konto FROM dkr_Pozycja"), "210-02-1");

  LockElsewhere(kObjectKonto, AccountId(L"210-02-1"));
  EXPECT_EQ(EditAccount(L"210").Set(L"ko_Nr", L"211").Save(), kErrObjectLocked);
  EXPECT_EQ(Chart(), "202; 210; 210-02; 210-02-1");
}

TEST_F(AccountSaveTest, SpecialAccountsAndDefinitionsOfItsYearFollowANewNumber) {
  AddFiscalYear(2026);
  for (const TextView number : {L"490", L"750", L"750-A", L"750-A-1", L"751"}) AddAccount(number);
  Sql(L"UPDATE pk_Parametry SET ksp_RozliczanieKosztow='490', ksp_DodatnichRoznicKurs='750-a-1', "
      L"ksp_UjemnychRoznicKurs='751'");
  Execute(connection_, L"INSERT INTO pk_UzycieKonta VALUES (%ld, '750-A-1', 1, 1)", year_);
  const auto special = [this] {
    return Rows(
        L"SELECT ksp_RozliczanieKosztow, ksp_DodatnichRoznicKurs, ksp_UjemnychRoznicKurs FROM pk_Parametry "
        L"ORDER BY ksp_IdRoku");
  };

  ASSERT_EQ(EditAccount(L"490").Set(L"ko_Nr", L"491").Save(), S_OK);
  ASSERT_EQ(EditAccount(L"750").Set(L"ko_Nr", L"755").Save(), S_OK);
  EXPECT_EQ(special(), "491|755-A-1|751; 490|750-a-1|751");
  EXPECT_EQ(Rows(L"SELECT kou_Konto FROM pk_UzycieKonta"), "755-A-1");

  LockElsewhere(kObjectKontaSpecjalne, year_);
  EXPECT_EQ(EditAccount(L"751").Set(L"ko_Nr", L"752").Save(), kErrObjectLocked);
  EXPECT_NE(AccountId(L"751"), 0);
}

TEST_F(AccountSaveTest, LockedClassificationUndoesTheSaveAndNamesItsHolder) {
  LockElsewhere(kObjectKontaSyntetyczne, year_);

  const HRESULT hr = NewAccount(L"011").Save();
  EXPECT_THAT(com::ErrorText(hr), testing::HasSubstr(L"Obcy"));
  EXPECT_EQ(Chart(), "");
}

TEST_F(AccountSaveTest, ClassificationOfTheAccountsOwnYearFollowsIt) {
  const LONG next_year = AddFiscalYear(2026);
  AddAccount(L"011", {}, next_year);
  AddAccount(L"011-1", {}, next_year);
  EXPECT_EQ(Classified(next_year), "011|Konto 011");

  {
    const Account account = EditAccount(L"011", next_year);
    ASSERT_EQ(account.Set(L"ko_Nr", L"111").Save(), S_OK);
    // A second save must not rename whatever has the old number by now.
    AddAccount(L"011", {{L"ko_Nazwa", L"Nowe"}}, next_year);
    ASSERT_EQ(account.Set(L"ko_Opis", L"opis").Save(), S_OK);
  }
  EXPECT_EQ(Classified(next_year), "011|Nowe; 111|Konto 011");

  ASSERT_EQ(DeleteAccount(L"111", next_year), S_OK);
  EXPECT_EQ(Classified(next_year), "011|Nowe");
  EXPECT_EQ(Classified(year_), "");
}

TEST_F(AccountSaveTest, OnlyExactlyOneAsksForClassification) {
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  ASSERT_EQ(parameters->put_DodajDoKlasyfikacjiKont(-1), S_OK);
  const Account account;
  ASSERT_EQ(account->New(factory(), parameters), S_OK);
  ASSERT_EQ(account.Set(L"ko_Nr", L"100").Save(), S_OK);

  EXPECT_EQ(Classified(year_), "");
}

TEST_F(AccountSaveTest, DeletingTakesItsOwnSubtreeAndNothingElse) {
  const LONG next_year = AddFiscalYear(2026);
  for (const TextView number : {L"201", L"201-1", L"201-1-1", L"202", L"202-1"}) {
    AddAccount(number);
    AddAccount(number, {}, next_year);
  }
  Execute(connection_,
          L"INSERT INTO qx_Atrybut SELECT ko_Id, -138, ko_Id, 'a', 'b' FROM pk_Borvalin WHERE ko_Nr LIKE "
          L"'201%%' AND ko_IdRokuObrotowego=%ld",
          next_year);

  // Neither the year that the object had before nor a number that was only typed may count.
  const Account account = FetchAccount(L"202");
  const LONG id = AccountId(L"201", next_year);
  ASSERT_EQ(account->Fetch(factory(), id), S_OK);
  ASSERT_EQ(account.Set(L"ko_Nr", L"202")->Delete(factory(), id), S_OK);

  EXPECT_EQ(Chart(L"ko_Nr", next_year), "202; 202-1");
  EXPECT_EQ(Chart(), "201; 201-1; 201-1-1; 202; 202-1");
  EXPECT_EQ(Rows(L"SELECT * FROM qx_Atrybut"), "");
}

TEST_F(AccountSaveTest, UseOfASubAccountKeepsTheAccountFromDeletion) {
  AddAccount(L"201");
  AddAccount(L"201-1");
  const auto used_in = [&](LONG kind) {
    return SqlText(L"INSERT INTO pk_UzycieKonta VALUES (%ld, '201-1', %ld, 1)", year_, kind);
  };
  // Each reason outranks those before it.
  const std::pair<CString, HRESULT> reasons[] = {
      {L"UPDATE pk_Borvalin SET ko_Kartotekowe=1", kErrDeleteRegistryAccount},
      {L"UPDATE pk_Borvalin SET ko_Powiazane=1", kErrDeleteLinkedAccount},
      {used_in(4), kErrUsedInStamps},
      {used_in(3), kErrUsedInSchemes},
      {used_in(2), kErrUsedInAutomats},
      {used_in(1), kErrUsedInStatements},
      {L"UPDATE pk_Parametry SET ksp_KorektaZaokraglen='201-1'", kErrUsedInParameters},
      {SqlText(
           L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_Status) VALUES (1, %ld, '201-1', 5)",
           year_),
       kErrDeleteHasEntries},
  };
  for (const auto& [use, refusal] : reasons) {
    Sql(use);
    EXPECT_EQ(DeleteAccount(L"201"), refusal);

    const Account account = FetchAccount(L"201");
    ASSERT_EQ(account.konto()->UsuwanieAnalityk(), S_OK);
    const bool waived = refusal == kErrDeleteRegistryAccount || refusal == kErrDeleteLinkedAccount;
    EXPECT_EQ(account->CanDelete(), waived ? S_OK : refusal);
  }
  EXPECT_EQ(Chart(), "201; 201-1");
}

TEST_F(AccountSaveTest, ClosedYearOnlyShowsItsAccounts) {
  AddAccount(L"201");
  const Account account = FetchAccount(L"201");
  const Account unsaved = NewAccount(L"202");
  EXPECT_EQ(account->CanEdit(), S_OK);

  CloseFiscalYear(year_);
  EXPECT_EQ(account->CanEdit(), S_FALSE);
  EXPECT_EQ(dynamic_cast<CCoKonto&>(*account.item()).notice().text, L"Rok jest zamknięty");

  EXPECT_EQ(EditAccount(L"201").Set(L"ko_Nr", L"210").Save(), kErrYearClosed);
  EXPECT_EQ(DeleteAccount(L"201"), kErrYearClosed);
  EXPECT_EQ(unsaved.Save(), kErrYearClosed);
  EXPECT_EQ(Chart(), "201");
}

TEST_F(AccountSaveTest, OrphanCannotBeLoadedButStillHasItsText) {
  AddAccount(L"201");
  const LONG id = AddAccount(L"201-1");
  CString text;
  ASSERT_EQ(com::Demand<IFlgText>(FetchAccount(L"201").item())->GetText(7, &text), S_OK);
  EXPECT_EQ(text, L"201");

  Sql(L"DELETE FROM pk_Borvalin WHERE ko_Nr='201'");
  const Account orphan;
  EXPECT_EQ(orphan->Fetch(factory(), id), kErrInvalidAccountNumber);
  ASSERT_EQ(com::Demand<IFlgText>(orphan.item())->GetTextDirect(id, factory(), &text), S_OK);
  EXPECT_EQ(text, L"201-1");
}

TEST_F(AccountSaveTest, OwnFieldsAreValidatedSavedAndDeletedWithIt) {
  Sql(L"INSERT INTO pw_Pole (pwp_TypObiektu, pwp_Pole, pwp_Typ, pwp_Wymagane) VALUES (-138, 'pwd_Tekst01', "
      L"3, 1)");
  const Account account = NewAccount(L"201");
  EXPECT_EQ(account.Save(), kErrRequiredOwnFieldEmpty);

  ASSERT_EQ(com::Demand<IFlgPolaWlasne>(account.item())->SetValue(L"pwd_Tekst01", L"dział"), S_OK);
  ASSERT_EQ(account.Save(), S_OK);
  EXPECT_EQ(Rows(L"SELECT ko_Nr, pwd_Tekst01 FROM pw_Dane INNER JOIN pk_Borvalin ON ko_Id=pwd_IdObiektu"),
            "201|dział");

  ASSERT_EQ(DeleteAccount(L"201"), S_OK);
  EXPECT_EQ(Rows(L"SELECT * FROM pw_Dane"), "");
}

}  // namespace

// A saved account is a stored one: saving it again, also in the transaction that made it, takes its lock
// first, as any stored object's save does. The save refused meanwhile has written nothing, and the account
// stays as its first save left it.
TEST_F(AccountSaveTest, NewAccountSavesAgainInItsTransactionUnderItsLock) {
  Transaction transaction(connection_);
  const Account account = NewAccount(L"130");
  ASSERT_EQ(account->SetUseTransaction(false), S_OK);
  ASSERT_EQ(account.Set(L"ko_Nazwa", L"Pierwsza").Save(), S_OK);
  EXPECT_EQ(account.Set(L"ko_Nazwa", L"Druga").Save(), kErrDatabase);
  EXPECT_EQ(account.Get(L"ko_Id"), Variant(AccountId(L"130")));

  ASSERT_EQ(account->LockItem(), S_OK);
  ASSERT_EQ(account.Set(L"ko_Nazwa", L"Trzecia").Save(), S_OK);
  ASSERT_EQ(account->UnlockItem(), S_OK);
  transaction.Commit();
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "130|Trzecia");
}
