#include "module/chartdata/numbers/account_number.h"

#include <algorithm>

#include "module/api/errors.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr wchar_t kLastAscii = 0x7F;

bool IsSegment(TextView segment) {
  return std::ranges::all_of(
      segment, [](wchar_t c) { return c <= kLastAscii && (base::IsDigit(c) || base::IsLetter(c)); });
}

}  // namespace

HRESULT Konto_SprawdzNumer(TextView number) {
  if (number.size() > kMaxAccountNumberLength) return kErrInvalidAccountNumber;
  for (std::size_t start = 0;; ++start) {
    const std::size_t dash = std::min(number.find(L'-', start), number.size());
    const TextView segment = number.substr(start, dash - start);
    const bool sound =
        !segment.empty() && IsSegment(segment) && (start > 0 || segment.size() == kSyntheticNumberLength);
    if (!sound) return kErrInvalidAccountNumber;
    if (dash == number.size()) return S_OK;
    start = dash;
  }
}

HRESULT Konto_SprawdzSegment(TextView segment) {
  return IsSegment(segment) ? S_OK : kErrInvalidAccountNumber;
}

CString Konto_AnalitykaZNumeru(TextView number) { return base::Mid(number, number.rfind(L'-') + 1); }

std::optional<CString> Konto_PodajNumerRodzica(TextView number) {
  const std::size_t dash = number.rfind(L'-');
  if (dash == TextView::npos) return std::nullopt;
  return base::Left(number, dash);
}

CString Konto_ZmienAnalityke(TextView number, TextView analytic) {
  const std::optional<CString> parent = Konto_PodajNumerRodzica(number);
  com::Require(parent, kErrNumberHasNoParent);
  return *parent + L'-' + CString(analytic);
}

// No character sorts between the dash and the full stop that follows it.
CString SqlNumbersBelow(TextView column, TextView number) {
  return SqlText(L"%1$ls>='%2$ls-' AND %1$ls<'%2$ls.'", column, SqlOkStringW(number));
}

AccountKind Konto_TypZFlag(const AccountKindFlags& flags) {
  if (flags.pozabilansowe) return kAccountOffBalance;
  if (flags.bilansowe) return flags.wynikowe ? kAccountBalanceAndResult : kAccountBalance;
  return flags.wynikowe ? kAccountResult : kAccountWithoutKind;
}

std::optional<AccountKindFlags> Konto_FlagiZTypu(LONG kind) {
  if (kind < kAccountBalance || kind > kAccountOffBalance) return std::nullopt;
  return AccountKindFlags{.wynikowe = kind == kAccountResult || kind == kAccountBalanceAndResult,
                          .bilansowe = kind == kAccountBalance || kind == kAccountBalanceAndResult,
                          .pozabilansowe = kind == kAccountOffBalance};
}
