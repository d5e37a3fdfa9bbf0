#include "module/host/helpers/formatting.h"

#include "platform/tessaran/value_text.h"

CString KwotaNaTekst(base::Money amount, int decimals, TextView currency) {
  return CLocaleInfo::GetTheLocaleInfo().CurrencyToDispText(amount, decimals, currency);
}

COLORREF BlendRGB(COLORREF first, COLORREF second, int percent) {
  COLORREF blend = 0;
  for (const int shift : {0, 8, 16}) {
    const int from = static_cast<std::uint8_t>(first >> shift);
    const int to = static_cast<std::uint8_t>(second >> shift);
    blend |= COLORREF{static_cast<std::uint8_t>((from * (100 - percent) + to * percent) / 100)} << shift;
  }
  return blend;
}
