#include "module/api/userobjects/errors.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

class ValidationTest : public UserObjectsTest {
 protected:
  // A new account 201 with a keeper, which saves as it stands.
  Account Budgeted(TextView number = L"201") {
    Account account = NewAccount(number);
    SetValue(account, L"Opiekun", L"Nowak");
    return account;
  }

  static std::vector<CString> Messages(const Account& account) {
    std::vector<CString> messages;
    for (const FLG_OBJECT_ERROR_INFO& error : Host(account).errors()) messages.push_back(error.message);
    return messages;
  }
};

TEST_F(ValidationTest, ARequiredFieldLeftEmptyStopsTheSaveAndNamesTheField) {
  const Account account = NewAccount(L"201");
  EXPECT_EQ(account.Save(), kErrFieldRequired);
  EXPECT_THAT(Messages(account), testing::ElementsAre(L"Pole jest wymagane"));
  EXPECT_EQ(Values(), "") << "nothing was written";

  Host(account).errors().clear();
  Sql(L"UPDATE fo_Pole SET fop_WidocznoscZakladka = 0 WHERE fop_Nazwa = 'Opiekun'");
  const Account hidden = NewAccount(L"201");
  EXPECT_EQ(hidden.Save(), kErrFieldRequired);
  ASSERT_EQ(Host(hidden).errors().size(), 1u);
  EXPECT_EQ(Host(hidden).errors()[0].message, L"Należy wypełnić wszystkie wymagane pola");
  EXPECT_EQ(Host(hidden).errors()[0].control_id, 0);
}

TEST_F(ValidationTest, AValueThatAnotherAccountHoldsIsRefusedByAUniqueField) {
  const Account first = Budgeted();
  SetValue(first, L"Symbol", L"B-1");
  ASSERT_EQ(first.Save(), S_OK) << first.Fault();
  const Account second = Budgeted(L"202");
  SetValue(second, L"Symbol", L"B-1");
  EXPECT_EQ(second.Save(), kErrFieldNotUnique);
  EXPECT_THAT(Messages(second), testing::ElementsAre(L"Wartość pola musi być unikalna"));
  SetValue(second, L"Symbol", L"b-1");
  EXPECT_EQ(second.Save(), S_OK) << "a value differs in any letter";
  const Account again = EditAccount(L"201");
  EXPECT_EQ(again.Save(), S_OK) << "an account does not repeat its own value";
}

TEST_F(ValidationTest, ALookUpThatNamesNoRecordAndAChoiceThatIsNoLongerOnTheListAreRefused) {
  const Account account = Budgeted();
  SetValue(account, L"KontoKorekt", 4711);
  EXPECT_EQ(account.Save(), kErrAccountMissing);
  EXPECT_THAT(Messages(account), testing::ElementsAre(L"Wskazane konto nie istnieje."));
  Host(account).errors().clear();
  SetValue(account, L"Rodzaj", 99);
  SetValue(account, L"KontoKorekt", Variant::Null());
  EXPECT_EQ(account.Save(), kErrChoiceNotInList);
  SetValue(account, L"Rodzaj", 2);
  SetValue(account, L"Waluta", 3);
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  const Account other = Budgeted(L"202");
  SetValue(other, L"KontoKorekt", account.id());
  EXPECT_EQ(other.Save(), S_OK) << other.Fault();

  Sql(L"UPDATE fo_Pole SET fop_Sql = 'SELECT wl_Id, wl_Symbol FROM sl_Waluta WHERE wl_Symbol = ''PLN'' AND "
      L"{filtr}' WHERE fop_Nazwa = 'Waluta'");
  const Account stale = EditAccount(L"201");
  EXPECT_EQ(stale.Save(), kErrChoiceNotInList);
  EXPECT_THAT(Messages(stale), testing::ElementsAre(L"Wybranej wartości nie ma już na liście."));
  EXPECT_EQ(Values(L"bk_Waluta"), "3; NULL") << "the stored value stays until it is changed";
}

TEST_F(ValidationTest, AValueTableWithoutAFieldsColumnRefusesToSave) {
  Sql(L"UPDATE fo_Pole SET fop_Kolumna = 'bk_Brak' WHERE fop_Nazwa = 'Priorytet'");
  const Account account = Budgeted();
  EXPECT_EQ(account.Save(), kErrDefinitionColumnMissing);
  EXPECT_EQ(Values(), "");
  EXPECT_EQ(Value(account, L"Priorytet"), Variant::Null()) << "the missing column reads as nothing";
}

TEST_F(ValidationTest, EachFieldOfAnObjectKeepsAnErrorOfItsOwn) {
  Sql(L"UPDATE fo_Pole SET fop_Wymagane = 1 WHERE fop_Nazwa IN ('Symbol', 'Priorytet')");
  const Account account = NewAccount(L"201");
  EXPECT_EQ(account.Save(), kErrFieldRequired);
  const auto& errors = dynamic_cast<CComFlgObject&>(Component(account)).errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].field_key, errors[1].field_key);
}

}  // namespace
}  // namespace test
