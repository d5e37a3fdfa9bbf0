#pragma once

#include <sys/un.h>

#include <string>

// The test cluster's socket in the file system, for relays that stand between it and the program.
namespace test {

// The cluster's socket in `folder`, or empty where there is none.
std::string SocketIn(const std::string& folder);
sockaddr_un AddressOf(const std::string& path);
// A connection to the socket at `path`, or -1.
int ConnectTo(const std::string& path);

}  // namespace test
