#pragma once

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
};

}  // namespace app
