#pragma once

#include <filesystem>

#include "platform/base/types.h"

namespace app {

// The company that is filled with sample data at its first use.
inline constexpr TextView kDemoCompany = L"demo";

// What every command takes.
struct Options {
  std::filesystem::path data_directory;
  CString company;
  // Empty for the main user.
  CString user;
};

}  // namespace app
