#include "tests/support/postgresql/test_server.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "database/server.h"

namespace test {

bool OnPostgresql() { return !ClusterSocket().empty(); }

void CutServerConnections(int keep) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_un peer{};
    socklen_t size = sizeof peer;
    if (fd == keep || getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
    if (peer.sun_family == AF_UNIX && std::string_view(peer.sun_path).find(".s.PGSQL") != std::string::npos)
      shutdown(fd, SHUT_RDWR);
  }
}

TestServer::TestServer() {
  if (OnPostgresql()) {
    location_ = cluster_.emplace().location();
  } else {
    location_ = LocationOf(folder_.emplace().path());
  }
}

std::shared_ptr<tsql::Server> TestServer::Open() const { return database::OpenServer(location_); }

}  // namespace test
