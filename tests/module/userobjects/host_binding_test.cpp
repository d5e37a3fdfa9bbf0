#include "module/api/userobjects/errors.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

using HostBindingTest = UserObjectsTest;

TEST_F(HostBindingTest, ValuesGoWithTheAccountThroughNewFetchDuplicateSaveAndDelete) {
  const Account account = NewAccount(L"201");
  account.Set(L"ko_Nazwa", L"Rozrachunki");
  SetValue(account, L"Opiekun", L"Nowak");
  SetValue(account, L"Budzet", base::Money::FromScaled(12'000'0000));
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  const LONG id = account.id();
  EXPECT_EQ(Values(L"fo_ObiektGlownyId, fo_ObiektGlownyTyp, bk_Opiekun, bk_BudzetMiesieczny"),
            std::to_string(id) + "|-138|Nowak|1000.0000");

  const Account fetched = FetchAccount(L"201");
  EXPECT_EQ(Value(fetched, L"Opiekun"), Variant(L"Nowak"));
  const Account copy;
  ASSERT_EQ(copy->Duplicate(factory(), id), S_OK);
  copy.Set(L"ko_Nr", L"202");
  EXPECT_EQ(Value(copy, L"Opiekun"), Variant(L"Nowak"));
  ASSERT_EQ(copy.Save(), S_OK) << copy.Fault();
  EXPECT_EQ(Values(L"bk_Opiekun"), "Nowak; Nowak");

  ASSERT_EQ(DeleteAccount(L"201"), S_OK);
  EXPECT_EQ(Values(L"fo_ObiektGlownyId"), std::to_string(copy.id())) << "the copy keeps its own row";
  ASSERT_EQ(copy->Delete(factory(), copy.id()), S_OK);
  EXPECT_EQ(Values(), "") << "a new host that was saved and deleted leaves no row";
}

// The accounts that a transaction saves one after another each find their own row, also one that another
// account of the same id but of another type has beside it, one that the session wrote itself, and one that
// an account's own save inserted earlier in the transaction.
TEST_F(HostBindingTest, AccountsOfATransactionFindTheirOwnRows) {
  std::vector<LONG> ids;
  for (const TextView number : {L"201", L"202", L"203", L"204"}) {
    const Account account = NewAccount(number);
    SetValue(account, L"Opiekun", L"Stary " + CString(number));
    ASSERT_EQ(account.Save(), S_OK) << account.Fault();
    ids.push_back(account.id());
  }
  Sql(SqlText(
      L"INSERT INTO fo_BudzetKonta (bk_Id, fo_ObiektGlownyId, fo_ObiektGlownyTyp, bk_Opiekun) "
      L"VALUES (900, %ld, -12, 'Obcy') "
      L"DELETE FROM fo_BudzetKonta WHERE fo_ObiektGlownyId IN (%ld, %ld) AND fo_ObiektGlownyTyp = -138",
      ids[0], ids[2], ids[3]));
  const auto rename = [&](TextView number, TextView keeper) {
    const Account account = EditAccount(number);
    com::Check(account->SetUseTransaction(false));
    const Variant before = Value(account, L"Opiekun");
    SetValue(account, L"Opiekun", keeper);
    EXPECT_EQ(account.Save(), S_OK) << account.Fault();
    com::Check(account->UnlockItem());
    return before;
  };
  Transaction transaction(connection_);
  EXPECT_EQ(rename(L"201", L"Nowy 201"), Variant(L"Stary 201"));
  EXPECT_EQ(rename(L"202", L"Nowy 202"), Variant(L"Stary 202"));
  Sql(
      SqlText(L"INSERT INTO fo_BudzetKonta (bk_Id, fo_ObiektGlownyId, fo_ObiektGlownyTyp, bk_Opiekun) "
              L"VALUES (901, %ld, -138, 'Wpisany')",
              ids[2]));
  EXPECT_EQ(rename(L"203", L"Nowy 203"), Variant(L"Wpisany"));
  EXPECT_TRUE(rename(L"204", L"Nowy 204").IsNull());
  EXPECT_EQ(rename(L"204", L"Nowszy 204"), Variant(L"Nowy 204"));
  transaction.Commit();
  EXPECT_EQ(Rows(L"SELECT fo_ObiektGlownyTyp, bk_Opiekun FROM fo_BudzetKonta ORDER BY fo_ObiektGlownyId, "
                 L"fo_ObiektGlownyTyp"),
            "-138|Nowy 201; -12|Obcy; -138|Nowy 202; -138|Nowy 203; -138|Nowszy 204");
}

TEST_F(HostBindingTest, ACopyDeletesItsOwnRowAndNeverItsSources) {
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  const Account copy;
  ASSERT_EQ(copy->Duplicate(factory(), account.id()), S_OK);
  copy.Set(L"ko_Nr", L"202");
  SetValue(copy, L"Opiekun", L"Kowal");
  ASSERT_EQ(copy.Save(), S_OK) << copy.Fault();

  ASSERT_EQ(copy->Delete(factory(), copy.id()), S_OK);
  EXPECT_EQ(Values(), std::to_string(account.id()) + "|Nowak");
  ASSERT_EQ(account->Delete(factory(), account.id()), S_OK);
  EXPECT_EQ(Values(), "");
}

TEST_F(HostBindingTest, ARowThatWasNeverInsertedIsInsertedAfterTheHostWasUnlocked) {
  Sql(L"UPDATE fo_Pole SET fop_Wymagane = 0");
  AddAccount(L"201");
  ASSERT_EQ(Values(), "") << "an account whose values are all empty has no row";
  const Account account = EditAccount(L"201");
  ASSERT_EQ(account->UnlockItem(), S_OK);
  ASSERT_EQ(account->LockItem(), S_OK);
  SetValue(account, L"Opiekun", L"Nowak");
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Values(), std::to_string(account.id()) + "|Nowak");
}

// The user-defined object waits on its host's transaction with a link back to it, which must not keep the
// host, and so itself, alive once the host is let go.
TEST_F(HostBindingTest, AnAccountThatSavedItsValuesGoesWithItsObjectWhenItIsLetGo) {
  com::Weak<IFoObject> component;
  {
    const Account account = NewAccount(L"201");
    SetValue(account, L"Opiekun", L"Nowak");
    ASSERT_EQ(account.Save(), S_OK) << account.Fault();
    component = &Component(account);
    ASSERT_TRUE(component.Lock());
  }
  EXPECT_FALSE(component.Lock());
}

// An account saved in its caller's transaction and then refused a save without its lock keeps what its first
// save wrote of its values, and its save under the lock changes that row.
TEST_F(HostBindingTest, ASaveRefusedInTheCallersTransactionKeepsTheValuesOfTheFirst) {
  Transaction transaction(connection_);
  const Account account = NewAccount(L"201");
  ASSERT_EQ(account->SetUseTransaction(false), S_OK);
  SetValue(account, L"Opiekun", L"Nowak");
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(account.Save(), kErrDatabase);

  ASSERT_EQ(account->LockItem(), S_OK);
  SetValue(account, L"Opiekun", L"Kowalski");
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  transaction.Commit();
  EXPECT_EQ(Values(), std::to_string(account.id()) + "|Kowalski");
}

// The second definition's table refuses a row without a number, so the host's save rolls back after the first
// definition's row went in.
TEST_F(HostBindingTest, ARowWrittenInASaveThatRollsBackIsWrittenAgainByTheNextSave) {
  Sql(L"CREATE TABLE fo_Numer (n_Id int PRIMARY KEY, fo_ObiektGlownyId int, fo_ObiektGlownyTyp int, "
      L"n_Numer int NOT NULL) "
      L"INSERT INTO fo_ObiektDefinicja (fod_Id, fod_Tabela, fod_KolumnaId) VALUES (3, 'fo_Numer', 'n_Id') "
      L"INSERT INTO fo_Zakladka (foz_Id, foz_IdDefinicji, foz_Nazwa) VALUES (9, 3, 'Numer') "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Typ, fop_Nazwa, fop_Kolumna) "
      L"VALUES (90, 9, 1, 'Numer', 'n_Numer'), (91, 9, 0, 'Opis', 'fo_ObiektGlownyTyp') "
      L"UPDATE fo_ObiektDefinicja SET fod_PomijajPuste = 0 WHERE fod_Id = 3 "
      L"INSERT INTO fo_ZakladkaWlasnaPowiazanie (fozp_ObiektTyp, fozp_IdDefinicji) VALUES (-138, 3)");
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  EXPECT_EQ(account.Save(), kErrIntegrityViolation);
  EXPECT_EQ(Values(), "");

  IFoObject& numbers = *Host(account).GetFoHelper()->definitions()[1]->component();
  ASSERT_EQ(Obiekt_PodajRecordset(&numbers)->GetValue(L"n_Numer"), Variant::Null());
  Obiekt_PodajRecordset(&numbers)->PutValue(L"n_Numer", 7);
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Values(), std::to_string(account.id()) + "|Nowak");
  EXPECT_EQ(Rows(L"SELECT n_Numer FROM fo_Numer"), "7");
}

}  // namespace
}  // namespace test
