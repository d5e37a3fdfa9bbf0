#include "platform/ado/value_text.h"

#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace ado {

CString ValueText(const Variant& value) {
  switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
      return L"NULL";
    case VT_BOOL:
      return value.ToBool() ? L"1" : L"0";
    case VT_CY:
      return value.ToMoney().ToText();
    case VT_DATE:
      return value.ToDate().ToText();
    case VT_R4:
    case VT_R8:
      return base::Replace(value.ToText(), L",", L".");
    case VT_ARRAY_UI1:
      return L"0x" + base::ToHex(value.bytes());
    default:
      return value.ToText();
  }
}

}  // namespace ado
