#pragma once

#include <filesystem>
#include <memory>

#include "platform/tsql/session.h"

namespace app {

// What every command takes.
struct Options {
  std::filesystem::path data_directory;
  CString company;
  // Empty for the main user.
  CString user;
};

// The server of the data directory, with the company in it made if this is its first use.
std::shared_ptr<tsql::Server> OpenCompany(const Options& options);

}  // namespace app
