#include "platform/tessaran/value_text.h"

#include "platform/tessaran/messages.h"
#include "platform/tessaran/reporting/error_info.h"
#include "tests/support/common/checks.h"

namespace {

base::Money Amount(TextView text) { return base::Money::Parse(text).value(); }
base::DateTime Moment(TextView text) { return base::DateTime::Parse(text).value(); }

TEST(VariantToStr, WritesEachTypeOfColumn) {
  const std::pair<Variant, CString> cases[] = {
      {Variant::Null(), L""},
      {Variant(), L""},
      {true, L"1"},
      {-17, L"-17"},
      {Amount(L"12.5"), L"12,5"},
      {Moment(L"2025-03-01"), L"2025-03-01"},
      {Moment(L"2025-03-01 08:05:09.250"), L"2025-03-01 08:05:09"},
      {Bytes{0x0A, 0xFF}, L"0AFF"},
      {L" Żółw ", L" Żółw "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(VariantToStr(value), text);
}

TEST(LocaleInfo, GroupsAndRoundsAmounts) {
  const struct {
    TextView amount;
    int decimals;
    CString text;
  } cases[] = {
      {L"0", 2, L"0,00"},           {L"999.995", 2, L"1 000,00"},         {L"-123.456", 2, L"-123,46"},
      {L"-123456", 0, L"-123 456"}, {L"1234567.8", 4, L"1 234 567,8000"},
  };
  const CLocaleInfo& locale = CLocaleInfo::GetTheLocaleInfo();
  for (const auto& [amount, decimals, text] : cases)
    EXPECT_EQ(locale.CurrencyToDispText(Amount(amount), decimals), text);
  EXPECT_EQ(locale.CurrencyToDispText(Amount(L"5"), 2, L"EUR"), L"5,00 EUR");
}

TEST(GetErrorInfo, TakesOnlyTheDescriptionOfItsOwnFailure) {
  const HRESULT failure = com::Fail(E_FAIL, L"Dysk jest pełny.");
  EXPECT_EQ(CGetErrorInfo(failure).Description(), L"Dysk jest pełny.");
  EXPECT_EQ(CGetErrorInfo(kErrUnknownFlag).Description(), CDrvSmartMessage(kErrUnknownFlag).Format());
}

}  // namespace
