#include "app/commands/script_text.h"

#include "platform/base/encoding.h"
#include "platform/com/error.h"

namespace app {

CString DecodeScript(std::string_view bytes) {
  CString text = base::FromTextFile(bytes);
  if (text.find(L'\uFFFD') != CString::npos) {
    throw _com_error(E_INVALIDARG, L"Skrypt nie jest zapisany w kodowaniu UTF-8.");
  }
  return text;
}

}  // namespace app
