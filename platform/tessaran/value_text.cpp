#include "platform/tessaran/value_text.h"

#include "platform/base/encoding.h"
#include "platform/ui/formats.h"

namespace {

CString DateText(base::DateTime moment) {
  return moment == moment.Date() ? moment.DateText() : moment.DateText() + L" " + moment.TimeText();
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
      return base::ToHex(target.bytes());
    default:
      return target.TextOr(L"");
  }
}

const CLocaleInfo& CLocaleInfo::GetTheLocaleInfo() {
  static constexpr CLocaleInfo kPolish;
  return kPolish;
}

CString CLocaleInfo::CurrencyToDispText(base::Money amount, int decimals, TextView currency) const {
  const CString text = ui::AmountText(amount, decimals);
  return currency.empty() ? text : text + L" " + CString(currency);
}
