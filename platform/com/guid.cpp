#include "platform/com/guid.h"

#include "platform/base/format.h"

CString GUID::ToText() const {
  return base::Format(L"{%08lX-%04lX-%04lX-%04lX-%012lX}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFFF,
                      low >> 48, low & 0xFFFF'FFFF'FFFF);
}
