#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace test {

// A TCP path to a server that listens only on a Unix socket: a relay on the loopback of a network of the
// test's own, which the test may silence as a network gone quiet, with nothing refused and nothing answered.
// It needs the right to make a network; without it, it is not `ready`. The calling thread works in that
// network while the relay lives, and returns to its own when it ends.
class QuietRelay {
 public:
  // `socket_folder` holds the server's socket.
  explicit QuietRelay(const std::string& socket_folder);
  QuietRelay(const QuietRelay&) = delete;
  QuietRelay& operator=(const QuietRelay&) = delete;
  // Ends every connection that it carries, as a server sees a client go.
  ~QuietRelay();

  bool ready() const { return port_ != 0; }
  int port() const { return port_; }
  // Takes the loopback down: from now on nothing gets through, either way.
  void Silence();

 private:
  void Forward();

  std::string server_socket_;
  int own_network_ = -1;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace test
