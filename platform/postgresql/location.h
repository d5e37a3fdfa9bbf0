#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

namespace postgresql {

// Where a server is and how to log in to it, as libpq's settings. The path of an address names the
// server's own database, which keeps its sessions and locks; each database of the server is a database
// whose name is that one's, a dot, and its own name. So several offices may share one server.
struct Location {
  // libpq's keywords and values, other than the database and the password.
  std::vector<std::pair<std::string, std::string>> settings;
  std::optional<std::string> password;
  std::string prefix;

  // An address that opens the same server again, without the password or the passphrase of a key.
  CString Name() const;
};

// A `postgresql://` or `postgres://` address, or the folder of a server's Unix socket. Nothing for a
// location of another kind; a malformed address is refused.
std::optional<Location> ParseLocation(TextView location);

}  // namespace postgresql
