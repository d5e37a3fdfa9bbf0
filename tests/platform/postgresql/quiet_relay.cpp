#include "tests/platform/postgresql/quiet_relay.h"

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/support/postgresql/local_socket.h"

namespace test {
namespace {

// Turns the loopback of the calling thread's network on or off.
bool SetLoopback(bool up) {
  const int control = socket(AF_INET, SOCK_DGRAM, 0);
  if (control < 0) return false;
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  bool done = ioctl(control, SIOCGIFFLAGS, &request) == 0;
  if (done) {
    request.ifr_flags = static_cast<short>(up ? request.ifr_flags | IFF_UP : request.ifr_flags & ~IFF_UP);
    done = ioctl(control, SIOCSIFFLAGS, &request) == 0;
  }
  close(control);
  return done;
}

// Copies what waits on `from` to `to`; false at the end of either.
bool Pass(int from, int to) {
  char bytes[65536];
  const ssize_t read = recv(from, bytes, sizeof(bytes), 0);
  for (ssize_t sent = 0, written = 0; sent < read; sent += written) {
    written = send(to, bytes + sent, static_cast<std::size_t>(read - sent), MSG_NOSIGNAL);
    if (written <= 0) return false;
  }
  return read > 0;
}

}  // namespace

QuietRelay::QuietRelay(const std::string& socket_folder) : server_socket_(SocketIn(socket_folder)) {
  own_network_ = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  if (server_socket_.empty() || own_network_ < 0 || unshare(CLONE_NEWNET) != 0) return;
  if (!SetLoopback(true) || pipe2(stop_, O_CLOEXEC) != 0) return;
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof(address);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Forward(); });
}

QuietRelay::~QuietRelay() {
  EndRelay(thread_, stop_, listener_);
  if (own_network_ >= 0) {
    setns(own_network_, CLONE_NEWNET);
    close(own_network_);
  }
}

void QuietRelay::Silence() { SetLoopback(false); }

void QuietRelay::Forward() {
  // Pairs of a client's connection and the server's, each the other's partner.
  std::vector<std::pair<int, int>> pairs;
  for (;;) {
    std::vector<pollfd> watched{{.fd = stop_[0], .events = POLLIN}, {.fd = listener_, .events = POLLIN}};
    for (const auto& [client, server] : pairs) {
      watched.push_back({.fd = client, .events = POLLIN});
      watched.push_back({.fd = server, .events = POLLIN});
    }
    if (poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents) break;
    std::vector<std::pair<int, int>> open;
    if (watched[1].revents & POLLIN) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      const int server = client >= 0 ? ConnectTo(server_socket_) : -1;
      if (server >= 0) {
        // Watched from the next round on.
        open.emplace_back(client, server);
      } else if (client >= 0) {
        close(client);
      }
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const auto [client, server] = pairs[i];
      const short from_client = watched[2 + 2 * i].revents;
      const short from_server = watched[3 + 2 * i].revents;
      const bool ended = (from_client && !Pass(client, server)) || (from_server && !Pass(server, client));
      if (!ended) {
        open.push_back(pairs[i]);
        continue;
      }
      close(client);
      close(server);
    }
    pairs = std::move(open);
  }
  for (const auto& [client, server] : pairs) {
    close(client);
    close(server);
  }
}

}  // namespace test
