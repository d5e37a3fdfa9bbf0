#pragma once

#include <filesystem>
#include <memory>

#include "platform/tsql/session.h"

namespace sqlite {

// The server whose databases are the files of `directory`, which is made when it is missing. Any number
// of processes may open one directory. Raises tsql::Error.
std::shared_ptr<tsql::Server> OpenServer(const std::filesystem::path& directory);

}  // namespace sqlite
