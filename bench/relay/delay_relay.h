#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace bench {

// A TCP relay on the loopback to a server's port that holds every chunk that it carries for a given time in
// each direction, as the network between an office's workstations and their server does, and counts the
// turns of what it carries: a client's transfer after the server's data, or as a connection's first, is one
// round trip. Chunks that follow one another are held side by side, not one after another, so a long answer
// is late by the delay and not by the delay for each of its chunks. A relay that cannot listen raises
// std::system_error.
class DelayRelay {
 public:
  DelayRelay(int server_port, std::chrono::microseconds delay);
  DelayRelay(const DelayRelay&) = delete;
  DelayRelay& operator=(const DelayRelay&) = delete;
  // Ends every connection that it carries, as both ends see the other go.
  ~DelayRelay();

  // Where clients connect, on 127.0.0.1.
  int port() const { return port_; }
  std::int64_t RoundTrips() const { return round_trips_.load(std::memory_order_relaxed); }

 private:
  struct Conversation;

  void Accept();
  // Carries a connection of a client that it has just accepted.
  void Carry(int client);

  const int server_port_;
  const std::chrono::microseconds delay_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<std::int64_t> round_trips_ = 0;
  std::mutex mutex_;
  std::list<std::unique_ptr<Conversation>> conversations_;
  std::thread acceptor_;
};

// A port of the loopback that nothing listens on as it is asked.
int FreePort();

}  // namespace bench
