#include "platform/tessaran/system_info.h"

#include <unistd.h>

#include <array>
#include <climits>

#include "platform/base/encoding.h"

CString DrvGetComputerName(bool with_domain) {
  std::array<char, HOST_NAME_MAX + 1> buffer{};
  if (gethostname(buffer.data(), HOST_NAME_MAX) != 0) return {};
  const std::string_view name = buffer.data();
  return base::FromUtf8(with_domain ? name : name.substr(0, name.find('.')));
}

CString GetModuleVersionText() { return base::FromUtf8(KALVERO_VERSION); }
