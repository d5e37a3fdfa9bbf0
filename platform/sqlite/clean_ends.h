#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/sqlite/handle.h"

namespace sqlite {

// Whether the company's earlier sessions ended cleanly. The shared file keeps the @@spid of every connection
// that is open on the company, and a connection takes its own out when it closes. A row whose session has
// gone tells of a process that died: the system or the disk may have failed with it, so the company's file
// is checked before it is written again. A shared file that has been made anew cannot tell, and counts as
// such a row. The last connection to close keeps the size and change time of the company's file, and a
// first connection that finds the file otherwise checks it too: it was written, copied or restored while
// nobody had it open.
class CleanEnds {
 public:
  // Adds `spid` and notes the sessions that ended without closing. `is_alive` answers for an @@spid.
  CleanEnds(Handle& shared, LONG spid, const std::function<bool(LONG)>& is_alive,
            const std::filesystem::path& company);
  CleanEnds(const CleanEnds&) = delete;
  CleanEnds& operator=(const CleanEnds&) = delete;

  bool doubtful() const { return unclean_ || changed_; }
  // Whether a session ended without closing, rather than the file changing while closed.
  bool unclean() const { return unclean_; }
  // After the check has passed: the ended sessions are forgotten, so that they are checked no more.
  void Settle(Handle& shared);
  // Takes the connection's own row out; what cannot be removed now makes the next session check. Answers
  // whether no other session is left.
  bool Close(Handle& shared) noexcept;
  // After the last session has closed and the company's file holds all that was committed.
  static void KeepMark(Handle& shared, const std::filesystem::path& company) noexcept;

  // Makes the table in a new shared file.
  static void Create(Handle& shared);

 private:
  const LONG spid_;
  std::vector<LONG> ended_;
  bool unclean_ = false;
  bool changed_ = false;
};

// Raises STG_E_DOCFILECORRUPT when SQLite's quick check finds `handle`'s main file damaged, with `file`, the
// first fault and the reason for the check named.
void CheckSound(Handle& handle, const std::filesystem::path& file, bool after_unclean_end);

}  // namespace sqlite
