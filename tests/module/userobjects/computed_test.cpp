#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

class ComputedTest : public UserObjectsTest {
 protected:
  // A further field of the first tab.
  void AddField(LONG id, LONG type, TextView name, TextView column, TextView computed, LONG events = 0) {
    Sql(SqlText(
        L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_Kolumna, "
        L"fop_WyliczanieSql, fop_WyliczanieSqlZdarzenie) VALUES (%ld, 1, %ld, %ld, '%ls', '%ls', '%ls', %ld)",
        id, id, type, name, column, SqlOkStringW(computed), events));
  }

  // Account 201 "Rozrachunki", saved with a field that follows its name.
  Account SavedAccountWithItsNameInAField() {
    Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Nazwa varchar(200) NULL");
    AddField(40, 0, L"NazwaKonta", L"bk_Nazwa", L"{pk_Borvalin.ko_Nazwa}");
    Account account = NewAccount(L"201");
    account.Set(L"ko_Nazwa", L"Rozrachunki");
    SetValue(account, L"Opiekun", L"Nowak");
    EXPECT_EQ(account.Save(), S_OK) << account.Fault();
    return account;
  }

  static const CFactoryObjectDefinition& DefinitionOf(const Account& account) {
    return *Host(account).GetFoHelper()->definitions().front()->definition();
  }
};

TEST_F(ComputedTest, AComputedValueFollowsTheFieldsAndTheHostColumnsThatItNames) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Nazwa varchar(200) NULL");
  AddField(40, 0, L"NazwaKonta", L"bk_Nazwa",
           L"'Konto: ' + {pk_Borvalin.ko_Nazwa} + ', opiekun: ' + {Opiekun}");
  const Account account = NewAccount(L"201");
  account.Set(L"ko_Nazwa", L"Rozrachunki");
  SetValue(account, L"Opiekun", L"Nowak");
  EXPECT_EQ(Value(account, L"NazwaKonta"), Variant(L"Konto: Rozrachunki, opiekun: Nowak"));
  account.Set(L"ko_Nazwa", L"Kasa O'Hara");
  EXPECT_EQ(Value(account, L"NazwaKonta"), Variant(L"Konto: Kasa O'Hara, opiekun: Nowak"));

  SetValue(account, L"Budzet", base::Money::FromScaled(600'0000));
  EXPECT_EQ(Value(account, L"BudzetMiesieczny"), Variant(base::Money::FromScaled(50'0000)));
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Values(L"bk_Nazwa, bk_BudzetMiesieczny"), "Konto: Kasa O'Hara, opiekun: Nowak|50.0000");
}

// A window that applies its changes, or a script, goes on editing the account it has saved.
TEST_F(ComputedTest, ASavedAccountThatIsEditedFurtherIsStillFollowed) {
  const Account account = SavedAccountWithItsNameInAField();
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(account->LockItem(), S_OK);
  account.Set(L"ko_Nazwa", L"Rozrachunki krajowe");
  EXPECT_EQ(Value(account, L"NazwaKonta"), Variant(L"Rozrachunki krajowe"));
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Values(L"bk_Nazwa"), "Rozrachunki krajowe");
}

TEST_F(ComputedTest, ACopyFollowsItsOwnColumnsAsAFetchedAccountDoes) {
  const Account account = SavedAccountWithItsNameInAField();
  ASSERT_FALSE(HasFailure());
  const Account copy;
  ASSERT_EQ(copy->Duplicate(factory(), account.id()), S_OK);
  EXPECT_EQ(Value(copy, L"NazwaKonta"), Variant(L"Rozrachunki"));
  copy.Set(L"ko_Nazwa", L"Rozrachunki krajowe");
  EXPECT_EQ(Value(copy, L"NazwaKonta"), Variant(L"Rozrachunki krajowe"));
  const Account fetched = EditAccount(L"201");
  fetched.Set(L"ko_Nazwa", L"Rozrachunki zagraniczne");
  EXPECT_EQ(Value(fetched, L"NazwaKonta"), Variant(L"Rozrachunki zagraniczne"));
}

TEST_F(ComputedTest, DatesAndAmountsGoIntoSqlAsDatesAndNumbers) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Opis varchar(100) NULL");
  AddField(48, 0, L"Opis", L"bk_Opis",
           L"CONVERT(varchar(8), {DataPrzegladu}, 112) + ' ' + CONVERT(varchar(20), {Budzet} + 1)");
  const Account account = NewAccount(L"201");
  SetValue(account, L"DataPrzegladu",
           *base::DateTime::FromParts({.year = 2025, .month = 6, .day = 30, .hour = 9}));
  EXPECT_EQ(Value(account, L"Opis"), Variant(L"20250630 1")) << "an amount without a value counts as 0";
  SetValue(account, L"Budzet", base::Money::FromScaled(12'5000));
  EXPECT_EQ(Value(account, L"Opis"), Variant(L"20250630 13.5"));
  SetValue(account, L"Budzet", base::Money::FromScaled(1000'0000));
  EXPECT_EQ(Value(account, L"BudzetMiesieczny"), Variant(base::Money::FromScaled(83'3333)))
      << "a whole amount is divided as an amount, not as a whole number";
  SetValue(account, L"DataPrzegladu", Variant::Null());
  EXPECT_EQ(Value(account, L"Opis"), Variant::Null());
}

TEST_F(ComputedTest, FieldsThatNameEachOtherAreComputedOnceEach) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_A int NULL, bk_B int NULL");
  AddField(41, 1, L"A", L"bk_A", L"ISNULL({B}, 0) + 1");
  AddField(42, 1, L"B", L"bk_B", L"ISNULL({A}, 0) + 1");
  const Account account = NewAccount(L"201");
  SetValue(account, L"A", 10);
  EXPECT_EQ(Value(account, L"B"), Variant(11));
  EXPECT_EQ(Value(account, L"A"), Variant(12)) << "A follows B, and B does not follow A again";
}

TEST_F(ComputedTest, AComputationThatFailsOrFindsNoRowLeavesTheValueAsItWas) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Zly int NULL, bk_Pusty int NULL");
  AddField(43, 1, L"Zly", L"bk_Zly", L"{Priorytet} / 0");
  AddField(44, 1, L"Pusty", L"bk_Pusty", L"SELECT 1 FROM sl_Waluta WHERE wl_Id = {Priorytet}");
  const Account account = NewAccount(L"201");
  SetValue(account, L"Zly", 5);
  SetValue(account, L"Pusty", 7);
  SetValue(account, L"Priorytet", 100);
  EXPECT_EQ(Value(account, L"Zly"), Variant(5));
  EXPECT_EQ(Value(account, L"Pusty"), Variant(7));
  SetValue(account, L"Priorytet", 2);
  EXPECT_EQ(Value(account, L"Pusty"), Variant(1));
}

// A bracket that follows the dot names no row of a grid: only the computation that holds it fails.
TEST_F(ComputedTest, APlaceholderWrittenAmissFailsOnlyItsOwnComputation) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Zly money NULL, bk_Pusty money NULL");
  AddField(49, 2, L"Zly", L"bk_Zly", L"{Budzet} + {Pozycje.Kwota[1]}");
  AddField(50, 2, L"Pusty", L"bk_Pusty", L"{.Kwota[1]}");
  const Account account = NewAccount(L"201");
  SetValue(account, L"Budzet", base::Money::FromScaled(1200'0000));
  EXPECT_EQ(Value(account, L"BudzetMiesieczny"), Variant(base::Money::FromScaled(100'0000)));
  EXPECT_EQ(Value(account, L"Zly"), Variant::Null());
  EXPECT_EQ(Value(account, L"Pusty"), Variant::Null());
}

TEST_F(ComputedTest, AValueThatHoldsBracesIsNeverTakenForAPlaceholder) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Echo varchar(100) NULL");
  AddField(45, 0, L"Echo", L"bk_Echo", L"{Opiekun} + '|' + {Symbol}");
  const Account account = NewAccount(L"201");
  SetValue(account, L"Symbol", L"S");
  SetValue(account, L"Opiekun", L"{Symbol}'; DROP TABLE fo_BudzetKonta; --");
  EXPECT_EQ(Value(account, L"Echo"), Variant(L"{Symbol}'; DROP TABLE fo_BudzetKonta; --|S"));
}

TEST_F(ComputedTest, AFieldComputesAgainOnTheEventsOfItsMask) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Licznik int NULL");
  AddField(46, 1, L"Licznik", L"bk_Licznik", L"ISNULL({Licznik}, 0) + 1", kFieldEventLoaded);
  const Account account = NewAccount(L"201");
  const CFactoryObjectDefinition& definition = DefinitionOf(account);
  definition.NotifyDataFields(&Component(account), kFieldEventLoadedStored);
  EXPECT_EQ(Value(account, L"Licznik"), Variant::Null());
  definition.NotifyDataFields(&Component(account), kFieldEventLoaded);
  EXPECT_EQ(Value(account, L"Licznik"), Variant(1));
}

}  // namespace
}  // namespace test
