#include "platform/base/format.h"

#include <fmt/args.h>
#include <fmt/printf.h>
#include <fmt/xchar.h>

namespace base {

CString FormatList(TextView pattern, std::span<const FormatArg> args) {
  fmt::dynamic_format_arg_store<fmt::wprintf_context> store;
  store.reserve(args.size(), 0);
  for (const FormatArg& arg : args) {
    std::visit([&](auto value) { store.push_back(value); }, arg.value());
  }
  return fmt::vsprintf(pattern, fmt::wprintf_args(store));
}

}  // namespace base
