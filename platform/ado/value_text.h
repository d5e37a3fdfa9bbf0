#pragma once

#include "platform/com/variant.h"

namespace ado {

// A column's value as a query tool shows it, whatever the locale: NULL, a bit as 0 or 1, money with four
// decimals, a date as yyyy-mm-dd hh:mm:ss.fff, bytes as 0x...
CString ValueText(const Variant& value);

}  // namespace ado
