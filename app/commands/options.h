#pragma once

#include <filesystem>
#include <optional>

#include "platform/base/types.h"

namespace app {

// The company that is filled with sample data at its first use.
inline constexpr TextView kDemoCompany = L"demo";

// What every command takes.
struct Options {
  // A data directory, or the address of a database server.
  CString data_location;
  CString company;
  // Empty for the main user.
  CString user;
  // Holds the user's password in its first line, for commands that would otherwise ask at the terminal.
  std::optional<std::filesystem::path> password_file;
  // IFlgSessionInfo::GetSessionMode.
  LONG session_mode = 0;
};

}  // namespace app
