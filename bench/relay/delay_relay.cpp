#include "bench/relay/delay_relay.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void RaiseErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

sockaddr_in Loopback(int port) {
  return {.sin_family = AF_INET,
          .sin_port = htons(static_cast<std::uint16_t>(port)),
          .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// Small writes go out at once: Nagle's wait for an acknowledgement would add to the delay.
void SendAtOnce(int socket) {
  const int on = 1;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

int ConnectTo(int port) {
  const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(port);
  if (connection >= 0 &&
      connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
    SendAtOnce(connection);
    return connection;
  }
  if (connection >= 0) close(connection);
  return -1;
}

// A thread woken from sleep waits for a core on a busy machine, a tenth of a millisecond and more, which
// would add to every delay: so a hold is spent awake, giving the core away to whoever wants it.
void HoldUntil(Clock::time_point due) {
  while (Clock::now() < due) std::this_thread::yield();
}

// One direction of a conversation: what the reader took from one socket, each chunk with the time when the
// writer may give it to the other. An empty chunk is the end.
class Direction {
 public:
  Direction(int from, int to, std::chrono::microseconds delay) : from_(from), to_(to), delay_(delay) {}

  // Answers false at the end of what comes.
  bool Read(const std::function<void()>& on_data) {
    std::array<char, 65536> bytes;
    const ssize_t read = recv(from_, bytes.data(), bytes.size(), 0);
    const bool more = read > 0;
    if (more) on_data();
    {
      const std::lock_guard lock(mutex_);
      held_.push_back({Clock::now() + delay_, more ? std::string(bytes.data(), read) : std::string()});
    }
    ready_.notify_one();
    return more;
  }

  void Write() {
    bool open = true;
    for (;;) {
      Chunk chunk;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !held_.empty(); });
        chunk = std::move(held_.front());
        held_.pop_front();
      }
      HoldUntil(chunk.due);
      if (chunk.bytes.empty()) break;
      for (std::size_t sent = 0; open && sent < chunk.bytes.size();) {
        const ssize_t written = send(to_, chunk.bytes.data() + sent, chunk.bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) {
          // The receiver is gone: what comes is dropped, and the sender hears the end.
          open = false;
          shutdown(from_, SHUT_RD);
        }
        sent += written > 0 ? static_cast<std::size_t>(written) : 0;
      }
    }
    shutdown(to_, SHUT_WR);
  }

 private:
  struct Chunk {
    Clock::time_point due;
    std::string bytes;
  };

  const int from_;
  const int to_;
  const std::chrono::microseconds delay_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Chunk> held_;
};

}  // namespace

struct DelayRelay::Conversation {
  Conversation(int client_socket, int server_socket, std::chrono::microseconds delay)
      : client(client_socket),
        server(server_socket),
        up(client, server, delay),
        down(server, client, delay) {}
  ~Conversation() {
    shutdown(client, SHUT_RDWR);
    shutdown(server, SHUT_RDWR);
    for (std::thread& thread : threads) thread.join();
    close(client);
    close(server);
  }

  const int client;
  const int server;
  Direction up;
  Direction down;
  // Whether the server has sent data since the client last did, as before the client's first.
  std::atomic<bool> server_spoke = true;
  std::atomic<int> ended = 0;
  std::array<std::thread, 4> threads;
};

DelayRelay::DelayRelay(int server_port, std::chrono::microseconds delay)
    : server_port_(server_port), delay_(delay) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof(address);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      pipe2(stop_, O_CLOEXEC) != 0) {
    const int error = errno;
    if (listener_ >= 0) close(listener_);
    errno = error;
    RaiseErrno("The relay cannot listen");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

DelayRelay::~DelayRelay() {
  (void)write(stop_[1], "!", 1);
  acceptor_.join();
  conversations_.clear();
  for (const int descriptor : {listener_, stop_[0], stop_[1]}) close(descriptor);
}

void DelayRelay::Accept() {
  for (;;) {
    std::array<pollfd, 2> watched{{{.fd = stop_[0], .events = POLLIN}, {.fd = listener_, .events = POLLIN}}};
    if (poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents) return;
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) Carry(client);
  }
}

void DelayRelay::Carry(int client) {
  const int server = ConnectTo(server_port_);
  if (server < 0) {
    close(client);
    return;
  }
  SendAtOnce(client);
  const std::lock_guard lock(mutex_);
  // Those that have ended go, with their threads.
  std::erase_if(conversations_, [](const auto& conversation) { return conversation->ended == 4; });
  Conversation& conversation =
      *conversations_.emplace_back(std::make_unique<Conversation>(client, server, delay_));
  const auto read = [&conversation](Direction& direction, const std::function<void()>& on_data) {
    while (direction.Read(on_data)) {
    }
    ++conversation.ended;
  };
  const auto write = [&conversation](Direction& direction) {
    direction.Write();
    ++conversation.ended;
  };
  conversation.threads = {
      std::thread(read, std::ref(conversation.up),
                  [this, &conversation] {
                    if (conversation.server_spoke.exchange(false))
                      round_trips_.fetch_add(1, std::memory_order_relaxed);
                  }),
      std::thread(read, std::ref(conversation.down), [&conversation] { conversation.server_spoke = true; }),
      std::thread(write, std::ref(conversation.up)), std::thread(write, std::ref(conversation.down))};
}

int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof(address);
  if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    RaiseErrno("No port is free");
  }
  close(probe);
  return ntohs(address.sin_port);
}

}  // namespace bench
