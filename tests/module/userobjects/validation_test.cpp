#include "module/api/userobjects/errors.h"
#include "platform/base/encoding.h"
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

  static const CFactoryObjectDefinition& DefinitionOfAccount(const Account& account) {
    return *Host(account).GetFoHelper()->definitions().front()->definition();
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
  EXPECT_THAT(Messages(account), testing::ElementsAre(L"Wybranej wartości nie ma na liście."))
      << "a value that was never on the list is not one that the list has lost";
  Host(account).errors().clear();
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

// A value that a field cannot hold is refused as it is set, naming the field by its caption, and the field
// keeps what it had; a field that shows what its SQL computes is not for a script to set.
TEST_F(ValidationTest, AValueThatAFieldCannotHoldIsRefusedAtTheField) {
  Sql(L"UPDATE fo_Pole SET fop_Rozmiar = 5 WHERE fop_Nazwa = 'Opiekun'");
  const Account account = Budgeted();
  const struct {
    const wchar_t* field;
    Variant value;
    HRESULT refusal;
    Variant held;
  } cases[] = {
      {L"Priorytet", 1.5, E_INVALIDARG, Variant::Null()},
      {L"Priorytet", 2.0, S_OK, LONG{2}},
      {L"Priorytet", L"dużo", DB_E_ERRORSOCCURRED, LONG{2}},
      {L"Budzet", 1.005, E_INVALIDARG, Variant::Null()},
      {L"Budzet", base::Money::FromScaled(12'3456), E_INVALIDARG, Variant::Null()},
      {L"Budzet", 1200.25, S_OK, base::Money::FromScaled(1200'2500)},
      {L"BudzetMiesieczny", base::Money::FromScaled(5'0000), kErrChangeBlocked,
       base::Money::FromScaled(100'0208)},
      {L"Opiekun", L"Kowalski", E_INVALIDARG, L"Nowak"},
      {L"Opiekun", L"Lis", S_OK, L"Lis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::ToUtf8(CString(c.field) + L" = " + c.value.ToText()));
    const HRESULT hr = com::Guarded([&] { SetValue(account, c.field, c.value); });
    EXPECT_EQ(hr, c.refusal);
    EXPECT_EQ(Value(account, c.field), c.held);
    if (FAILED(hr)) {
      const CString text = com::ErrorText(hr);
      const CString caption = DefinitionOfAccount(account).FindFieldByName(c.field)->GetNazwaOkno();
      EXPECT_NE(text.find(L"„" + caption + L"”"), CString::npos) << base::ToUtf8(text);
      EXPECT_EQ(text.find(L"bk_"), CString::npos) << "the user does not know the column";
    }
  }
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Values(L"bk_Priorytet, bk_Budzet, bk_BudzetMiesieczny"), "2|1200.2500|100.0208");
}

}  // namespace
}  // namespace test
