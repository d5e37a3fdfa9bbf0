#include "module/accounts/konto/konto.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/api/source_kinds.h"
#include "module/resources/konto_dialog.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_chart.h"

namespace {

using test::Account;

CCoKonto& Inside(const Account& account) { return dynamic_cast<CCoKonto&>(*account.item()); }

class NewAccountTest : public test::ChartTest {
 protected:
  HRESULT New(const Account& account, LONG placement, const Variant& parent, TextView number = {}) {
    const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
    com::Check(parameters->put_Typ(placement));
    com::Check(parameters->put_Parent(parent));
    com::Check(parameters->put_NrKonta(number));
    return account->New(factory(), parameters);
  }
};

TEST_F(NewAccountTest, WithoutParametersIsASyntheticBalanceAccountOfTheCurrentYear) {
  const Account account;
  ASSERT_EQ(account->New(factory(), {}), S_OK);
  ASSERT_EQ(account.Set(L"ko_Nr", L"a").Set(L"ko_Nazwa", L"Żółć 100% d'Arc").Save(), S_OK);

  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa, ko_Poziom, ko_JestLisciem, ko_Bilansowe, ko_Wynikowe, ko_Pozabilansowe"),
            "00A|Żółć 100% d'Arc|0|1|1|0|0");
}

TEST_F(NewAccountTest, InheritsFromItsParentHoweverThatIsNamed) {
  const LONG parent =
      AddAccount(L"201", {{L"ko_Wynikowe", true}, {L"ko_Rozrachunkowe", true}, {L"ko_IdStawkiVAT", 2}});
  const LONG sibling = AddAccount(L"201-001");
  const struct {
    LONG placement;
    Variant named;
    TextView typed;
  } cases[] = {{kNewOnNextLevel, parent, L"201-2"},
               {kNewOnNextLevel, L"201", L"201-03"},
               {kNewOnSameLevel, sibling, L"201-004"},
               {kNewOnSameLevel, L"201-001", L"201-a"}};
  for (const auto& [placement, named, typed] : cases) {
    const Account account;
    ASSERT_EQ(New(account, placement, named), S_OK);
    ASSERT_EQ(account.Set(L"ko_Nr", typed).Save(), S_OK);
  }

  EXPECT_EQ(Chart(), "201; 201-001; 201-002; 201-003; 201-004; 201-00A");
  EXPECT_EQ(Rows(L"SELECT DISTINCT ko_Poziom, ko_Bilansowe, ko_Wynikowe, ko_Rozrachunkowe, ko_IdStawkiVAT, "
                 L"ko_Kartotekowe FROM pk_Borvalin WHERE ko_Nr <> '201'"),
            "1|1|1|1|2|0");
}

TEST_F(NewAccountTest, FirstSubAccountTakesTheCurrencyThatItsParentGivesUp) {
  AddAccount(L"130", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}, {L"ko_PodlegaWycenie", true}});
  const Account first = NewAccount(L"130-01");
  EXPECT_EQ(first.Get(L"ko_Walutowe"), Variant(true));
  EXPECT_EQ(first.Get(L"ko_Waluta"), Variant(L"EUR"));
  ASSERT_EQ(first.Set(L"ko_Nazwa", L"Euro").Save(), S_OK);
  AddAccount(L"130-02");
  EXPECT_EQ(Chart(L"ko_Nr, ko_JestLisciem, ko_Walutowe, ko_Waluta"),
            "130|0|0|NULL; 130-01|1|1|EUR; 130-02|1|0|NULL");
}

// The valuation at the year's end goes with the currency, or the account would drop out of it.
TEST_F(NewAccountTest, FirstSubAccountTakesTheValuationAlongWithTheCurrency) {
  struct Case {
    const wchar_t* parent;
    bool valued;
    const char* chart;
  };
  for (const Case& c : {Case{L"130", true, "130|0|0|NULL|0; 130-01|1|1|EUR|1"},
                        Case{L"131", false, "131|0|0|NULL|0; 131-01|1|1|EUR|0"}}) {
    SCOPED_TRACE(c.chart);
    AddAccount(c.parent, {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}, {L"ko_PodlegaWycenie", c.valued}});
    const Account first = NewAccount(CString(c.parent) + L"-01");
    EXPECT_EQ(first.Get(L"ko_PodlegaWycenie").BoolOr(false), c.valued);
    ASSERT_EQ(first.Set(L"ko_Nazwa", L"Euro").Save(), S_OK);
    EXPECT_EQ(Rows(SqlText(L"SELECT ko_Nr, ko_JestLisciem, ko_Walutowe, ko_Waluta, ko_PodlegaWycenie "
                           L"FROM pk_Borvalin WHERE ko_Nr LIKE '%ls%%' ORDER BY ko_Nr",
                           c.parent)),
              c.chart);
  }
}

TEST_F(NewAccountTest, FirstSubAccountChoosesTheWidth) {
  AddAccount(L"201");
  const Account first = NewAccount(L"201-7");
  EXPECT_EQ(Inside(first).max_analytic_length(), 46u);
  ASSERT_EQ(first.Save(), S_OK);

  EXPECT_EQ(Chart(), "201; 201-7");
  EXPECT_EQ(Inside(NewAccount(L"201-8")).max_analytic_length(), 1u);
}

TEST_F(NewAccountTest, IsRefusedWhereTheChartHasNoPlaceForIt) {
  const CString long_number = L"300-" + CString(45, L'1');
  for (const TextView number : {L"100", L"201", L"201-01", L"202", L"203", L"300"}) AddAccount(number);
  AddAccount(long_number);
  AddPosting(L"100");
  Sql(L"UPDATE pk_Borvalin SET ko_Powiazane=1 WHERE ko_Nr='202' "
      L"UPDATE pk_Borvalin SET ko_Kartotekowe=1 WHERE ko_Nr='203'");
  const struct {
    LONG placement;
    Variant parent;
    TextView number;
    HRESULT refusal;
  } cases[] = {
      {kNewOnNextLevel, 0, L"", kErrParentRequired},
      {kNewOnNextLevel, L"", L"", kErrParentRequired},
      {kNewOnSameLevel, L"201", L"", kErrSiblingIsSynthetic},
      {kNewOnNextLevel, L"999", L"", kErrInvalidAccountNumber},
      {kNewOnNextLevel, L"x' OR ''='", L"", kErrInvalidAccountNumber},
      {kNewOnNextLevel, L"100", L"", kErrParentHasEntries},
      {kNewOnNextLevel, long_number, L"", kErrParentNumberTooLong},
      {kNewOnNextLevel, L"202", L"", kErrParentBelongsToRegistry},
      {kNewOnNextLevel, L"203", L"", kErrParentBelongsToRegistry},
      {kNewSynthetic, 0, L"20", kErrInvalidAccountNumber},
      {kNewSynthetic, 0, L"201-005", kErrAnalyticNumberTooLong},
      {kNewOnNextLevel, L"100", L"204", S_OK},  // the number outweighs the placement
  };
  for (const auto& [placement, parent, number, refusal] : cases) {
    EXPECT_EQ(New(Account(), placement, parent, number), refusal) << testing::PrintToString(parent);
  }
  EXPECT_EQ(Account()->New(factory(), 7), E_INVALIDARG);
  EXPECT_EQ(Account()->New(factory(), factory()), E_POINTER);
  EXPECT_RAISES(NewAccount(L"500", AddFiscalYear(2024, true)), kErrYearClosed);
}

class NoYearTest : public test::ModuleTest {};

// A company made without a window has no year until the window's first start has set one up.
TEST_F(NoYearTest, NewAccountNeedsAYearAndSaysWhereItComesFrom) {
  EXPECT_EQ(Account()->New(factory(), {}), kErrNoFiscalYear);
  EXPECT_EQ(com::ErrorText(kErrNoFiscalYear),
            L"Podmiot nie ma jeszcze roku obrotowego: założy go pierwsze uruchomienie programu.");
}

class ValidationTest : public test::ChartTest {
 protected:
  static void ExpectFault(const Account& account, HRESULT code, LONG page, LONG control, TextView message) {
    CObjErrorInfoArray& errors = Inside(account).errors();
    errors.clear();
    EXPECT_EQ(account->Validate(), code);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].page, page);
    EXPECT_EQ(errors[0].control_id, control);
    EXPECT_EQ(errors[0].message, CString(message));
  }
};

TEST_F(ValidationTest, NamesOneFaultOfTheNumber) {
  for (const TextView number : {L"201", L"201-001", L"202"}) AddAccount(number);
  const struct {
    TextView typed;
    HRESULT code;
    TextView message;
  } cases[] = {
      {L"", kErrAccountNumberEmpty, L"Proszę wpisać numer konta."},
      {L"201-", kErrAccountNumberEmpty, L"Proszę wpisać numer konta."},
      {L"201-0002", kErrAnalyticNumberTooLong, L"Zbyt długi numer analityki."},
      {L"201-0'1", kErrInvalidAccountNumber, L"Niepoprawny numer analityki."},
      {L"201-1", kErrDuplicateAccountNumber, L"Proszę wpisać unikalny numer analityki."},
      {L"2'1-002", kErrInvalidAccountNumber, L"Niepoprawny numer konta."},
      {L"202-002", kErrInvalidAccountNumber, L"Niepoprawny numer konta."},  // another parent's
  };
  const Account account = NewAccount(L"201-002");
  for (const auto& [typed, code, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(CString(typed)));
    ExpectFault(account.Set(L"ko_Nr", typed), code, kPageKontoPodstawowe, kControlKontoNumer, message);
  }
  EXPECT_EQ(account.Set(L"ko_Nr", L"201-2").Save(), S_OK);
}

TEST_F(ValidationTest, NumberIsUniqueWithinItsYearOnly) {
  AddAccount(L"201");
  EXPECT_EQ(NewAccount(L"201", AddFiscalYear(2026)).Save(), S_OK);
  EXPECT_EQ(EditAccount(L"201").Save(), S_OK);
}

TEST_F(ValidationTest, NeedsAKindAndTheCurrencyOfACurrencyAccount) {
  ExpectFault(NewAccount(L"130").Set(L"ko_Bilansowe", false), kErrAccountTypeRequired, kPageKontoPodstawowe,
              kControlKontoTyp, L"Proszę wybrać typ konta.");
  ExpectFault(NewAccount(L"130").Set(L"ko_Walutowe", true).Set(L"ko_Rozrachunkowe", true),
              kErrCurrencyRequired, kPageKontoInne, kControlKontoWaluta,
              L"Konto walutowe musi mieć wybraną walutę.");
}

TEST_F(ValidationTest, StoredAccountLosesItsCurrencyWhenItStartsSettling) {
  const auto add = [&](TextView number, bool settlement) {
    AddAccount(number, {{L"ko_Walutowe", true},
                        {L"ko_Waluta", L"EUR"},
                        {L"ko_PodlegaWycenie", true},
                        {L"ko_Rozrachunkowe", settlement}});
    ASSERT_EQ(EditAccount(number).Set(L"ko_Rozrachunkowe", true).Save(), S_OK);
  };
  add(L"130", false);
  add(L"131", true);

  EXPECT_EQ(Chart(L"ko_Walutowe, ko_Waluta, ko_PodlegaWycenie"), "0|NULL|0; 1|EUR|1");
}

TEST_F(ValidationTest, SettlingWithPartnersTakesItsOwnRight) {
  const auto validate = [&](LONG registry_id) {
    const Account account = NewAccount(L"240");
    account.Set(L"ko_Rozrachunkowe", true).Set(L"ko_Powiazane", true).Set(L"ko_IdKartoteki", registry_id);
    return account->Validate();
  };
  EXPECT_EQ(validate(kSourcePartners), S_OK);

  LogInWithRights({kRightAddAccount});
  EXPECT_EQ(validate(kSourcePartners), E_ACCESSDENIED);
  EXPECT_EQ(validate(kSourceCustomers), S_OK);
}

TEST_F(ValidationTest, KindAndVatRateBelongTogether) {
  AddAccount(L"201");
  EXPECT_EQ(Inside(NewAccount(L"201-1")).PutTypKonta(kAccountResult), kErrTypeComesFromParent);

  const Account account = NewAccount(L"700");
  CCoKonto& konto = Inside(account);
  ASSERT_EQ(konto.PutIdStawkiVAT(2), S_OK);
  EXPECT_EQ(konto.PutTypKonta(5), E_INVALIDARG);
  ASSERT_EQ(konto.PutTypKonta(kAccountBalanceAndResult), S_OK);
  EXPECT_EQ(konto.GetIdStawkiVAT(), 2);

  ASSERT_EQ(konto.PutTypKonta(kAccountResult), S_OK);
  EXPECT_EQ(konto.GetTypKonta(), kAccountResult);
  EXPECT_EQ(konto.PutIdStawkiVAT(2), kErrNotBalanceAccount);
  EXPECT_EQ(account.Get(L"ko_IdStawkiVAT"), Variant::Null());
}

}  // namespace
