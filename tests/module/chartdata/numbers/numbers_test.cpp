#include "module/api/errors.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/chartdata/numbers/number_runs.h"
#include "platform/base/encoding.h"
#include "tests/support/common/checks.h"

namespace {

TEST(AccountNumber, FollowsTheRules) {
  const CString longest = L"100-" + CString(46, L'1');
  for (const CString& good : std::vector<CString>{L"100", L"abc", L"100-ABC-01", longest}) {
    EXPECT_EQ(Konto_SprawdzNumer(good), S_OK) << base::ToUtf8(good);
  }
  for (const CString& bad :
       std::vector<CString>{L"", L"10", L"1000", L"100-", L"-100", L"100--1", L"A-B", L"A-B-CD", L"100-ĄB",
                            L"100-A_B", L"100-'", longest + L'1'}) {
    EXPECT_EQ(Konto_SprawdzNumer(bad), kErrInvalidAccountNumber) << base::ToUtf8(bad);
  }
  EXPECT_EQ(Konto_SprawdzSegment(L""), S_OK);
  EXPECT_EQ(Konto_SprawdzSegment(L"1-2"), kErrInvalidAccountNumber);
}

TEST(AccountNumber, SplitsAtTheLastDash) {
  EXPECT_EQ(Konto_AnalitykaZNumeru(L"201-2-00015"), L"00015");
  EXPECT_EQ(Konto_AnalitykaZNumeru(L"201"), L"201");
  EXPECT_EQ(Konto_PodajNumerRodzica(L"201"), std::nullopt);
  EXPECT_EQ(Konto_ZmienAnalityke(L"201-2-00015", L"7"), L"201-2-7");
  EXPECT_RAISES(Konto_ZmienAnalityke(L"201", L"7"), kErrNumberHasNoParent);
}

TEST(AccountKind, FlagsAndCodesAgree) {
  for (const AccountKind kind :
       {kAccountBalance, kAccountResult, kAccountBalanceAndResult, kAccountOffBalance}) {
    EXPECT_EQ(Konto_TypZFlag(Konto_FlagiZTypu(kind).value()), kind);
  }
  EXPECT_EQ(Konto_TypZFlag({.bilansowe = true}), kAccountBalance);
  EXPECT_EQ(Konto_TypZFlag({true, true, true}), kAccountOffBalance);
  EXPECT_EQ(Konto_TypZFlag({}), kAccountWithoutKind);
  EXPECT_FALSE(Konto_FlagiZTypu(7));
}

TEST(AnalyticNumber, TextAndValueConvertBothWays) {
  const std::pair<TextView, AnalyticValue> cases[] = {
      {L"00007", 7},
      {L"999", 999},
      {L"A00", 1000},
      {L"Z99", 3599},
      {L"B0012", 110012},
      {L"Z", 35},
      {L"A00000000000", 1'000'000'000'000},
      {L"0000000000000000000000012", 12},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(KP_TekstAnalityki(value, std::ssize(text)), text);
    EXPECT_EQ(KP_WartoscAnalityki(text, std::ssize(text)), value);
  }
  EXPECT_EQ(KP_TekstAnalityki(3600, 3), std::nullopt);
  EXPECT_EQ(KP_TekstAnalityki(1, 0), std::nullopt);
  EXPECT_EQ(KP_WartoscAnalityki(L"a0001", 5), 100001);
  for (const TextView bad : {L"A001", L"0A001", L"Ą0001"}) EXPECT_RAISES(KP_WartoscAnalityki(bad, 5), E_FAIL);
  EXPECT_RAISES(KP_WartoscAnalityki(CString(25, L'9'), 25), kErrNoFreeAnalyticNumber);
}

TEST(AnalyticNumber, IsPaddedButNeverCut) {
  EXPECT_EQ(KP_NormalizujNumerAnalityki(L" a2 ", 5), L"000A2");
  EXPECT_EQ(KP_NormalizujNumerAnalityki(L"123456", 5), L"123456");
  EXPECT_EQ(KP_NormalizujNumerAnalityki(L"  ", 5), L"");
}

TEST(NumberRuns, IntersectAndGiveTheirNumbersOnce) {
  EXPECT_EQ(KP_PrzetnijOdcinki({{1, 10}, {20, 30}}, {{5, 25}}), (NumberRuns{{5, 10}, {20, 25}}));
  EXPECT_EQ(KP_PrzetnijOdcinki({{1, 5}}, {{5, 9}}), (NumberRuns{{5, 5}}));
  NumberRuns runs{{3, 4}};
  for (const AnalyticValue expected : {3, 4, 0}) EXPECT_EQ(KP_PobierzNumerZOdcinkow(runs), expected);
}

}  // namespace
