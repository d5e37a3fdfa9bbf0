#include "bench/relay/delay_relay.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A server on the loopback with one client that reaches it through a relay.
class Ends {
 public:
  explicit Ends(microseconds delay) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof(address);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener_, 1);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    relay_.emplace(ntohs(address.sin_port), delay);
    client_ = socket(AF_INET, SOCK_STREAM, 0);
    address.sin_port = htons(static_cast<std::uint16_t>(relay_->port()));
    EXPECT_EQ(connect(client_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    server_ = accept(listener_, nullptr, nullptr);
  }
  ~Ends() {
    relay_.reset();
    for (const int descriptor : {client_, server_, listener_}) close(descriptor);
  }

  int client() const { return client_; }
  int server() const { return server_; }
  const bench::DelayRelay& relay() const { return *relay_; }

 private:
  int listener_ = -1;
  std::optional<bench::DelayRelay> relay_;
  int client_ = -1;
  int server_ = -1;
};

std::string Pattern(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 % 251);
  return bytes;
}

void SendAll(int socket, const std::string& bytes) {
  ASSERT_EQ(send(socket, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
}

std::string ReceiveAll(int socket, std::size_t size) {
  std::string bytes(size, '\0');
  const ssize_t read = recv(socket, bytes.data(), size, MSG_WAITALL);
  bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return bytes;
}

// One conversation through the relay: each step is a chunk that one end sends, which the other must receive
// whole and not before the delay.
struct Exchange {
  const char* name;
  microseconds delay;
  // Sizes of the chunks, those of the client positive and those of the server negative.
  std::vector<long> chunks;
  std::int64_t round_trips;
};

class DelayRelayTest : public testing::TestWithParam<Exchange> {};

TEST_P(DelayRelayTest, EachChunkArrivesWholeAndLateByTheDelay) {
  const Exchange& exchange = GetParam();
  Ends ends(exchange.delay);
  for (const long chunk : exchange.chunks) {
    const bool from_client = chunk > 0;
    const std::string bytes = Pattern(static_cast<std::size_t>(std::labs(chunk)), from_client ? 'c' : 's');
    const Clock::time_point sent = Clock::now();
    SendAll(from_client ? ends.client() : ends.server(), bytes);
    EXPECT_EQ(ReceiveAll(from_client ? ends.server() : ends.client(), bytes.size()), bytes) << chunk;
    const auto late = Clock::now() - sent;
    EXPECT_GE(late, exchange.delay) << chunk;
    EXPECT_LT(late, exchange.delay + milliseconds(200)) << chunk;
  }
  EXPECT_EQ(ends.relay().RoundTrips(), exchange.round_trips);
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, DelayRelayTest,
    testing::Values(
        // A query and its answer; a second query after it is a second turn.
        Exchange{"QueryAnswerQuery", microseconds(2'000), {100, -2'000, 50}, 2},
        // Several chunks of the client one after the other are one turn, as a pipeline's statements are.
        Exchange{"PipelinedChunks", microseconds(2'000), {10, 20, 30, -40}, 1},
        // An answer larger than one read of the relay comes whole, each of its parts held once.
        Exchange{"LongAnswer", microseconds(5'000), {10, -3'000'000, 10}, 2},
        Exchange{"NoDelay", microseconds(0), {1, -1, 1, -1, 1}, 3}),
    [](const testing::TestParamInfo<Exchange>& info) { return std::string(info.param.name); });

// Chunks that follow one another closely are held side by side: the last arrives late by about the delay,
// not by the delay for each of those before it.
TEST(DelayRelayTimingTest, ChunksInARowAreHeldSideBySide) {
  constexpr microseconds kDelay = milliseconds(50);
  constexpr int kChunks = 10;
  Ends ends(kDelay);
  const Clock::time_point first = Clock::now();
  for (int chunk = 0; chunk < kChunks; ++chunk) {
    SendAll(ends.client(), Pattern(100, 'a'));
    std::this_thread::sleep_for(milliseconds(2));
  }
  EXPECT_EQ(ReceiveAll(ends.server(), 100 * kChunks).size(), 100u * kChunks);
  const auto taken = Clock::now() - first;
  EXPECT_GE(taken, kDelay);
  EXPECT_LT(taken, 3 * kDelay);
}

// A client that goes is seen to go by the server, and the other way round, after what was held for it.
TEST(DelayRelayTimingTest, TheEndOfAConnectionComesAfterWhatWasHeld) {
  Ends ends(milliseconds(20));
  SendAll(ends.client(), "last words");
  shutdown(ends.client(), SHUT_WR);
  EXPECT_EQ(ReceiveAll(ends.server(), 100), "last words");
  SendAll(ends.server(), "goodbye");
  shutdown(ends.server(), SHUT_WR);
  EXPECT_EQ(ReceiveAll(ends.client(), 100), "goodbye");
}

}  // namespace
