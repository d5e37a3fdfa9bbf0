#pragma once

#include "platform/com/variant.h"

// A value as plain text: empty for Null and Empty, 1 or 0 for a truth value, a decimal comma in numbers,
// yyyy-mm-dd for a date with its time unless that is midnight, and hexadecimal digits for bytes.
CString VariantToStr(const Variant& value);

// How amounts are shown to the user.
class CLocaleInfo {
 public:
  static const CLocaleInfo& GetTheLocaleInfo();

  // "-1 234,50 PLN". `decimals` is 0 to 4; the amount is rounded half away from zero.
  CString CurrencyToDispText(base::Money amount, int decimals = 2, TextView currency = {}) const;
};
