#include "platform/sqlite/install_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/base/scope_exit.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

constexpr std::chrono::milliseconds kRetryInterval{10};

}  // namespace

InstallLock::InstallLock(const std::filesystem::path& directory, std::chrono::milliseconds patience) {
  const std::filesystem::path path = directory / "install.lock";
  file_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file_ < 0) throw std::system_error(errno, std::generic_category(), path.string());
  base::ScopeExit give_up([&] { close(file_); });

  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (flock(file_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) throw std::system_error(errno, std::generic_category(), path.string());
    if (std::chrono::steady_clock::now() >= deadline) {
      tsql::Fail(DB_E_TIMEOUT,
                 L"Inny proces właśnie zakłada firmę w tym katalogu. Spróbuj ponownie później.");
    }
    std::this_thread::sleep_for(kRetryInterval);
  }
  give_up.Dismiss();
}

InstallLock::~InstallLock() { close(file_); }

}  // namespace sqlite
