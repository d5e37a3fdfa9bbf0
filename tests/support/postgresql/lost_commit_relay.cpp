#include "tests/support/postgresql/lost_commit_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <string_view>
#include <vector>

#include "platform/postgresql/location.h"
#include "tests/support/postgresql/local_socket.h"
#include "tests/support/postgresql/temp_server.h"

namespace test {
namespace {

bool SendAll(int to, std::string_view bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t written = send(to, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (written <= 0) return false;
    sent += static_cast<std::size_t>(written);
  }
  return true;
}

std::uint32_t LengthAt(std::string_view bytes) {
  std::uint32_t length = 0;
  std::memcpy(&length, bytes.data(), sizeof length);
  return ntohl(length);
}

// The texts of a message's body that end in a zero byte, as many as asked for.
std::vector<std::string_view> TextsOf(std::string_view body, int count) {
  std::vector<std::string_view> texts;
  for (; count > 0; --count) {
    const std::size_t end = body.find('\0');
    texts.push_back(body.substr(0, end));
    body = body.substr(end == std::string_view::npos ? body.size() : end + 1);
  }
  return texts;
}

// SSLRequest and GSSENCRequest, which a client sends before its start-up message and the server answers with
// one byte.
constexpr std::uint32_t kEncryptionRequests[] = {80877103, 80877104};

// What the server sends a client whose session an administrator ends.
std::string EndedSession() {
  using namespace std::string_view_literals;
  const std::string_view fields =
      "SFATAL\0VFATAL\0C57P01\0Mterminating connection due to administrator command\0\0"sv;
  const std::uint32_t length = htonl(static_cast<std::uint32_t>(fields.size() + 4));
  std::string message = "E";
  message.append(reinterpret_cast<const char*>(&length), sizeof length).append(fields);
  return message;
}

}  // namespace

struct LostCommitRelay::Conversation {
  int client = -1;
  int server = -1;
  // What has come of each side and is not yet a whole message.
  std::string from_client;
  std::string from_server;
  bool client_started = false;
  // The statements that the client has named, by their names.
  std::map<std::string, std::string, std::less<>> named;
  // How many one-byte answers to encryption requests the server still owes.
  int server_bytes_owed = 0;
  // The arming in which the armed statement went, and whether the commit after it did, whose answer the
  // server is sending.
  std::uint64_t armed_in = 0;
  bool committing = false;
};

LostCommitRelay::LostCommitRelay() : server_socket_(SocketIn(ClusterSocket())) {
  const std::string own = (folder_.path() / std::filesystem::path(server_socket_).filename()).native();
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(own);
  if (server_socket_.empty() || pipe2(stop_, O_CLOEXEC) != 0 ||
      bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener_, 16) != 0) {
    ADD_FAILURE() << "The relay to the cluster cannot listen at " << own;
    return;
  }
  thread_ = std::thread([this] { Forward(); });
}

LostCommitRelay::~LostCommitRelay() { EndRelay(thread_, stop_, listener_); }

CString LostCommitRelay::Through(const CString& location) const {
  postgresql::Location through = *postgresql::ParseLocation(location);
  for (auto& [keyword, value] : through.settings) {
    if (keyword == "host") value = folder_.path().native();
  }
  return through.Name();
}

void LostCommitRelay::Arm(const std::string& text, Loss loss, std::chrono::milliseconds unreachable) {
  const std::lock_guard lock(mutex_);
  armed_ = text;
  ++armings_;
  loss_ = loss;
  unreachable_ = unreachable;
  struck_ = false;
}

void LostCommitRelay::Forward() {
  std::list<Conversation> conversations;
  for (;;) {
    std::vector<pollfd> watched{{.fd = stop_[0], .events = POLLIN}, {.fd = listener_, .events = POLLIN}};
    for (const Conversation& conversation : conversations) {
      watched.push_back({.fd = conversation.client, .events = POLLIN});
      watched.push_back({.fd = conversation.server, .events = POLLIN});
    }
    if (poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents) break;
    std::size_t index = 2;
    for (auto conversation = conversations.begin(); conversation != conversations.end(); index += 2) {
      const bool goes_on = (!watched[index].revents || Pass(*conversation, true)) &&
                           (!watched[index + 1].revents || Pass(*conversation, false));
      if (goes_on) {
        ++conversation;
        continue;
      }
      close(conversation->client);
      close(conversation->server);
      conversation = conversations.erase(conversation);
    }
    if (watched[1].revents & POLLIN) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      const bool refused = [&] {
        const std::lock_guard lock(mutex_);
        return std::chrono::steady_clock::now() < refused_until_;
      }();
      const int server = client >= 0 && !refused ? ConnectTo(server_socket_) : -1;
      if (server >= 0) {
        conversations.push_back({.client = client, .server = server});
      } else if (client >= 0) {
        close(client);
      }
    }
  }
  for (const Conversation& conversation : conversations) {
    close(conversation.client);
    close(conversation.server);
  }
}

bool LostCommitRelay::Pass(Conversation& conversation, bool from_client) {
  char bytes[65536];
  const ssize_t read = recv(from_client ? conversation.client : conversation.server, bytes, sizeof bytes, 0);
  if (read <= 0) return false;
  // The answer of the commit goes nowhere.
  const bool swallowed = !from_client && conversation.committing;
  (from_client ? conversation.from_client : conversation.from_server).append(bytes, read);
  const bool goes_on = Read(conversation, from_client);
  // A commit to be lost goes nowhere either, nor what came with it.
  if (swallowed || (from_client && !goes_on)) return goes_on;
  return SendAll(from_client ? conversation.server : conversation.client, std::string_view(bytes, read)) &&
         goes_on;
}

bool LostCommitRelay::Read(Conversation& conversation, bool from_client) {
  std::string& bytes = from_client ? conversation.from_client : conversation.from_server;
  std::size_t at = 0;
  for (;;) {
    const std::string_view rest = std::string_view(bytes).substr(at);
    if (from_client && !conversation.client_started) {
      if (rest.size() < 8) break;
      const std::uint32_t length = LengthAt(rest);
      if (rest.size() < length) break;
      const std::uint32_t code = LengthAt(rest.substr(4));
      if (std::ranges::find(kEncryptionRequests, code) != std::end(kEncryptionRequests)) {
        ++conversation.server_bytes_owed;
      } else {
        conversation.client_started = true;
      }
      at += length;
      continue;
    }
    if (!from_client && conversation.server_bytes_owed > 0) {
      if (rest.empty()) break;
      --conversation.server_bytes_owed;
      ++at;
      continue;
    }
    if (rest.size() < 5) break;
    const std::size_t length = LengthAt(rest.substr(1)) + 1;
    if (rest.size() < length) break;
    const char type = rest[0];
    const std::string_view body = rest.substr(5, length - 5);
    at += length;
    if (from_client) {
      // A simple query, or an extended one as it is parsed or as its parsed statement is bound to run.
      std::string_view statement;
      if (type == 'Q') statement = TextsOf(body, 1)[0];
      if (type == 'P') {
        const std::vector<std::string_view> texts = TextsOf(body, 2);
        if (!texts[0].empty())
          conversation.named.insert_or_assign(std::string(texts[0]), std::string(texts[1]));
        statement = texts[1];
      }
      if (type == 'B') {
        const auto named = conversation.named.find(TextsOf(body, 2)[1]);
        if (named != conversation.named.end()) statement = named->second;
      }
      if (statement.empty()) continue;
      const std::lock_guard lock(mutex_);
      if (armed_.empty()) continue;
      if (statement.find(armed_) != std::string_view::npos) conversation.armed_in = armings_;
      if (conversation.armed_in != armings_ || statement != "COMMIT") continue;
      if (loss_ != Loss::kCommit) {
        conversation.committing = true;
        continue;
      }
      armed_.clear();
      struck_ = true;
      refused_until_ = std::chrono::steady_clock::now() + unreachable_;
      return false;
    }
    if (!conversation.committing) continue;
    // The commit's own answer, or the end of the answers when it failed.
    const bool committed = type == 'C' && body.starts_with("COMMIT");
    if (!committed && type != 'Z') continue;
    const std::lock_guard lock(mutex_);
    armed_.clear();
    struck_ = committed;
    refused_until_ = std::chrono::steady_clock::now() + unreachable_;
    if (loss_ == Loss::kAnswerEnded) (void)SendAll(conversation.client, EndedSession());
    return false;
  }
  bytes.erase(0, at);
  return true;
}

}  // namespace test
