#pragma once

#include <chrono>
#include <filesystem>

namespace sqlite {

// Keeps other processes from making or checking a company of the data directory. The system frees it when
// its holder dies.
class InstallLock {
 public:
  // Raises DB_E_TIMEOUT when the lock is not free within `patience`.
  InstallLock(const std::filesystem::path& directory, std::chrono::milliseconds patience);
  InstallLock(const InstallLock&) = delete;
  InstallLock& operator=(const InstallLock&) = delete;
  ~InstallLock();

 private:
  int file_;
};

}  // namespace sqlite
