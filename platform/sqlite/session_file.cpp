#include "platform/sqlite/session_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <limits>

#include "platform/base/scope_exit.h"

namespace sqlite {
namespace {

constexpr LONG kDirectoryByte = 0;
constexpr LONG kFirstNumber = 51;

void Require(bool succeeded, const std::filesystem::path& path) {
  if (!succeeded) throw std::system_error(errno, std::generic_category(), path);
}

struct flock ByteLock(LONG byte, short type) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
}

}  // namespace

SessionFile::SessionFile(const std::filesystem::path& directory)
    : path_(directory / "sessions.lock"),
      descriptor_(open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
  Require(descriptor_ >= 0, path_);
}

SessionFile::~SessionFile() { close(descriptor_); }

void SessionFile::SetLock(LONG byte, short type) {
  struct flock lock = ByteLock(byte, type);
  Require(TEMP_FAILURE_RETRY(fcntl(descriptor_, F_OFD_SETLKW, &lock)) == 0, path_);
}

void SessionFile::LockDirectory() { SetLock(kDirectoryByte, F_WRLCK); }

LONG SessionFile::ClaimNumber() {
  LockDirectory();
  LONG number = 0;
  Require(pread(descriptor_, &number, sizeof number, 0) >= 0, path_);
  do {
    number = number < kFirstNumber || number == std::numeric_limits<LONG>::max() ? kFirstNumber : number + 1;
  } while (IsHeldByOther(number));
  Require(pwrite(descriptor_, &number, sizeof number, 0) == sizeof number, path_);
  SetLock(number, F_WRLCK);
  SetLock(kDirectoryByte, F_UNLCK);
  return number;
}

bool SessionFile::IsHeldByOther(LONG number) const {
  if (number < kFirstNumber) return false;
  struct flock lock = ByteLock(number, F_WRLCK);
  Require(fcntl(descriptor_, F_OFD_GETLK, &lock) == 0, path_);
  return lock.l_type != F_UNLCK;
}

void Flush(const std::filesystem::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Require(descriptor >= 0, path);
  const base::ScopeExit release([&] { close(descriptor); });
  Require(fsync(descriptor) == 0, path);
}

}  // namespace sqlite
