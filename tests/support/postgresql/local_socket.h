#pragma once

#include <sys/un.h>

#include <string>
#include <thread>

// The test cluster's socket in the file system, for relays that stand between it and the program.
namespace test {

// The cluster's socket in `folder`, or empty where there is none.
std::string SocketIn(const std::string& folder);
sockaddr_un AddressOf(const std::string& path);
// A connection to the socket at `path`, or -1.
int ConnectTo(const std::string& path);
// Ends a relay's `thread`, which watches the read end of the `stop` pipe, by a byte on its write end, then
// closes the pipe and the relay's `listener`.
void EndRelay(std::thread& thread, const int (&stop)[2], int listener);

}  // namespace test
