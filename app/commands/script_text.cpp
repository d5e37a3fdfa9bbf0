#include "app/commands/script_text.h"

#include "platform/base/encoding.h"
#include "platform/com/error.h"

namespace app {

CString DecodeScript(std::string_view bytes) {
  std::optional<CString> text = base::FromTextFile(bytes);
  if (!text) throw _com_error(E_INVALIDARG, L"Skrypt nie jest zapisany w kodowaniu UTF-8.");
  return std::move(*text);
}

}  // namespace app
