#include "platform/tessaran/value_text.h"

#include "platform/base/format.h"

namespace {

constexpr std::size_t kDigitsInGroup = 3;

CString DateText(base::DateTime moment) {
  return moment == moment.Date() ? moment.DateText() : moment.DateText() + L" " + moment.TimeText();
}

CString HexText(const Bytes& bytes) {
  CString text;
  for (const std::uint8_t byte : bytes) text += base::Format(L"%02X", byte);
  return text;
}

}  // namespace

CString VariantToStr(const Variant& value) {
  const Variant& target = value.Target();
  switch (target.vt()) {
    case VT_BOOL:
      return target.ToBool() ? L"1" : L"0";
    case VT_DATE:
      return DateText(target.ToDate());
    case VT_ARRAY_UI1:
      return HexText(target.bytes());
    default:
      return target.TextOr(L"");
  }
}

const CLocaleInfo& CLocaleInfo::GetTheLocaleInfo() {
  static constexpr CLocaleInfo kPolish;
  return kPolish;
}

CString CLocaleInfo::CurrencyToDispText(base::Money amount, int decimals, TextView currency) const {
  CString text = amount.ToText(decimals, decimal_point_);
  const std::size_t first_digit = text.starts_with(L'-') ? 1 : 0;
  std::size_t group = std::min(text.find(decimal_point_), text.size());
  while (group > first_digit + kDigitsInGroup) {
    group -= kDigitsInGroup;
    text.insert(group, 1, group_separator_);
  }
  return currency.empty() ? text : text + L" " + CString(currency);
}
