#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/types.h"

namespace sqlite {

// An open file in the data directory through which its processes know of each other. It holds the last
// session number, and each living session locks the byte of its own number. The system lets a lock go
// when the file is closed or its process dies.
class SessionFile {
 public:
  explicit SessionFile(const std::filesystem::path& directory);
  SessionFile(const SessionFile&) = delete;
  SessionFile& operator=(const SessionFile&) = delete;
  ~SessionFile();

  // Keeps out everyone else who calls it, until the object is gone.
  void LockDirectory();
  // A number that has not been given before; it is held until the object is gone.
  LONG ClaimNumber();
  bool IsHeldByOther(LONG number) const;

 private:
  void SetLock(LONG byte, short type);

  const std::filesystem::path path_;
  const int descriptor_;
};

// Waits until the file or directory is on the disk.
void Flush(const std::filesystem::path& path);

}  // namespace sqlite
