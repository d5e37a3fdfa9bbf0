#include "platform/base/money.h"

#include <cmath>

#include "tests/support/common/checks.h"

namespace base {
namespace {

Money Amount(TextView text) { return Money::Parse(text).value(); }

TEST(Money, ReadsAndWritesExactly) {
  EXPECT_EQ(Amount(L"-1 234,5").ToText(), L"-1234.5000");
  EXPECT_EQ(Amount(L".00005").scaled(), 1);
  EXPECT_EQ(Amount(L"-922337203685477.5808").ToText(), L"-922337203685477.5808");
  EXPECT_EQ(Amount(L"-0.004").ToText(2, L','), L"0,00");
  EXPECT_EQ(Amount(L"9.995").ToText(2, L','), L"10,00");
  for (const TextView bad : {L"", L".", L"1,2,3", L"1e3", L"--1"}) EXPECT_FALSE(Money::Parse(bad));
}

TEST(Money, RoundsAsNamed) {
  const struct {
    TextView amount, away, even, toward_zero;
  } cases[] = {
      {L"0.125", L"0.13", L"0.12", L"0.12"},
      {L"-0.125", L"-0.13", L"-0.12", L"-0.12"},
      {L"0.135", L"0.14", L"0.14", L"0.13"},
      {L"-0.1251", L"-0.13", L"-0.13", L"-0.12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Amount(c.amount).Round(2, Rounding::kHalfAwayFromZero), Amount(c.away));
    EXPECT_EQ(Amount(c.amount).Round(2, Rounding::kHalfEven), Amount(c.even));
    EXPECT_EQ(Amount(c.amount).Round(2, Rounding::kTowardZero), Amount(c.toward_zero));
  }
  EXPECT_EQ(Amount(L"2").DividedBy(Amount(L"-3"), Rounding::kHalfEven), Amount(L"-0.6667"));
  EXPECT_EQ(Amount(L"90000000000000").Times(Amount(L"4.3211"), Rounding::kHalfEven),
            Amount(L"388899000000000"));
}

TEST(Money, OverflowIsAnError) {
  const Money most = Money::FromScaled(INT64_MAX);
  EXPECT_THROW(most + Money::FromScaled(1), std::overflow_error);
  EXPECT_THROW(-Money::FromScaled(INT64_MIN), std::overflow_error);
  EXPECT_THROW(most.Times(Amount(L"2"), Rounding::kHalfEven), std::overflow_error);
  EXPECT_THROW(Money::Parse(CString(60, L'9')), std::overflow_error);
  EXPECT_THROW(Money::FromDouble(NAN, Rounding::kHalfEven), std::overflow_error);
  EXPECT_THROW(most.DividedBy({}, Rounding::kHalfEven), std::domain_error);
}

}  // namespace
}  // namespace base
