#pragma once

#include <functional>
#include <vector>

#include "platform/sqlite/handle.h"

namespace sqlite {

// Whether the company's earlier sessions ended cleanly. The shared file keeps the @@spid of every connection
// that is open on the company, and a connection takes its own out when it closes. A row whose session has
// gone tells of a process that died: the system or the disk may have failed with it, so the company's file
// is checked before it is written again. A shared file that has been made anew cannot tell, and counts as
// such a row.
class CleanEnds {
 public:
  // Adds `spid` and notes the sessions that ended without closing. `is_alive` answers for an @@spid.
  CleanEnds(Handle& shared, LONG spid, const std::function<bool(LONG)>& is_alive);
  CleanEnds(const CleanEnds&) = delete;
  CleanEnds& operator=(const CleanEnds&) = delete;

  bool doubtful() const { return doubtful_; }
  // After the check has passed: the ended sessions are forgotten, so that they are checked no more.
  void Settle(Handle& shared);
  // Takes the connection's own row out; what cannot be removed now makes the next session check.
  void Close(Handle& shared) noexcept;

  // Makes the table in a new shared file.
  static void Create(Handle& shared);

 private:
  const LONG spid_;
  std::vector<LONG> ended_;
  bool doubtful_ = false;
};

// Raises when SQLite's quick check finds `handle`'s main file damaged, with `file` and the first fault named.
void CheckSound(Handle& handle, const std::filesystem::path& file);

}  // namespace sqlite
