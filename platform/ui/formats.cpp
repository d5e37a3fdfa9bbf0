#include "platform/ui/formats.h"

#include "platform/base/format.h"

namespace ui {

CString AmountText(base::Money amount, int decimals) {
  constexpr std::size_t kGroup = 3;
  CString text = amount.ToText(decimals, L',');
  const std::size_t first_digit = text.starts_with(L'-') ? 1 : 0;
  for (std::size_t end = std::min(text.find(L','), text.size()); end > first_digit + kGroup;) {
    end -= kGroup;
    text.insert(end, 1, L' ');
  }
  return text;
}

CString DateText(base::DateTime date) {
  const base::DateParts parts = date.Parts();
  return base::Format(L"%02d.%02d.%04d", parts.day, parts.month, parts.year);
}

}  // namespace ui
