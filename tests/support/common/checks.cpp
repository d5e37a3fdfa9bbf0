#include "tests/support/common/checks.h"

#include "platform/base/encoding.h"
#include "platform/base/format.h"

void PrintTo(HRESULT hr, std::ostream* out) {
  *out << base::ToUtf8(
      base::Format(L"0x%08lX %ls", static_cast<ULONG>(hr), FAILED(hr) ? com::ErrorText(hr) : L""));
}

void PrintTo(const GUID& id, std::ostream* out) { *out << base::ToUtf8(id.ToText()); }

void PrintTo(const Variant& value, std::ostream* out) {
  const VARTYPE type = value.Target().vt();
  *out << "vt " << type;
  if (value.Target().IsNumber() || type == VT_BOOL || type == VT_DATE || type == VT_BSTR) {
    *out << " '" << base::ToUtf8(value.ToText()) << "'";
  }
}

namespace base {

void PrintTo(Money amount, std::ostream* out) { *out << ToUtf8(amount.ToText()); }
void PrintTo(DateTime moment, std::ostream* out) { *out << ToUtf8(moment.ToText()); }

}  // namespace base
