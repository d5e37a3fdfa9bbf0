#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/text.h"
#include "tests/support/common/folders.h"

namespace test {

// A path to the private cluster through a socket of the test's own, which carries every connection as it is
// until it is armed. Then, once a client has sent a statement that holds the armed text, the connection's
// next COMMIT is lost, or its answer: the relay ends both sides of that connection as a network that breaks
// just then does, in place of passing the commit on, or once the server has run it to its end and answered.
// It strikes once for each arming.
class LostCommitRelay {
 public:
  enum class Loss {
    kCommit,
    kAnswer,
    // The client reads in place of the answer that the server has ended its session, as an administrator
    // does just after the commit.
    kAnswerEnded,
  };

  LostCommitRelay();
  LostCommitRelay(const LostCommitRelay&) = delete;
  LostCommitRelay& operator=(const LostCommitRelay&) = delete;
  // Ends every connection that it carries.
  ~LostCommitRelay();

  // `location`, a location on the private cluster, reached through the relay.
  CString Through(const CString& location) const;
  // `text` is a part of a statement as the server gets it, such as "INSERT INTO \"pk_Borvalin\"". Once it
  // has struck, the relay refuses every connection for `unreachable`, as a server that cannot be reached.
  void Arm(const std::string& text, Loss loss,
           std::chrono::milliseconds unreachable = std::chrono::milliseconds(0));
  // Whether a commit was lost since the last arming, or its answer after the server had committed.
  bool Struck() const { return struck_; }

 private:
  struct Conversation;

  void Forward();
  // Copies what waits on one side of the conversation to the other; false when it is to end.
  bool Pass(Conversation& conversation, bool from_client);
  // Reads the messages of one side that have come whole; false when the conversation is to end.
  bool Read(Conversation& conversation, bool from_client);

  std::string server_socket_;
  TempFolder folder_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::mutex mutex_;
  std::string armed_;
  Loss loss_ = Loss::kAnswer;
  // How many times it was armed.
  std::uint64_t armings_ = 0;
  std::atomic<bool> struck_ = false;
  std::chrono::milliseconds unreachable_{0};
  // Until when connections are refused.
  std::chrono::steady_clock::time_point refused_until_;
  std::thread thread_;
};

}  // namespace test
