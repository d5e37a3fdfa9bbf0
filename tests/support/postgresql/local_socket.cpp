#include "tests/support/postgresql/local_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace test {

std::string SocketIn(const std::string& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().filename().native().starts_with(".s.PGSQL.") && entry.is_socket(ignored))
      return entry.path().native();
  }
  return {};
}

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return address;
}

int ConnectTo(const std::string& path) {
  const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
    return connection;
  close(connection);
  return -1;
}

void EndRelay(std::thread& thread, const int (&stop)[2], int listener) {
  if (thread.joinable()) {
    (void)write(stop[1], "!", 1);
    thread.join();
  }
  for (const int descriptor : {listener, stop[0], stop[1]}) {
    if (descriptor >= 0) close(descriptor);
  }
}

}  // namespace test
