#include "module/api/userobjects/errors.h"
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
