#include "platform/base/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/base/scope_exit.h"

namespace base {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

[[noreturn]] void Fail(const std::string& action, const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), "Nie można " + action + " " + path.string());
}

fs::path UserDirectory(const char* variable, const char* under_home) {
  const char* chosen = std::getenv(variable);
  if (chosen && fs::path(chosen).is_absolute()) return fs::path(chosen) / "kalvero";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    throw std::system_error(ENOENT, std::generic_category(),
                            std::string("Nie ustawiono HOME ani ") + variable);
  }
  return fs::path(home) / under_home / "kalvero";
}

}  // namespace

std::string ReadFile(const fs::path& path) {
  const File file(std::fopen(path.c_str(), "rbe"));
  std::string contents;
  std::array<char, 16 * 1024> block;
  while (file && !std::feof(file.get()) && !std::ferror(file.get())) {
    contents.append(block.data(), std::fread(block.data(), 1, block.size(), file.get()));
  }
  if (!file || std::ferror(file.get())) Fail("odczytać pliku", path);
  return contents;
}

void ReplaceFile(const fs::path& path, std::string_view contents) {
  CreatePrivateDirectory(path.parent_path());
  const fs::path draft = path.string() + "." + std::to_string(getpid());
  ScopeExit remove_draft([&] { fs::remove(draft); });
  const File file(std::fopen(draft.c_str(), "wbe"));
  const bool replaced =
      file && (contents.empty() || std::fwrite(contents.data(), contents.size(), 1, file.get()) == 1) &&
      std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0 &&
      std::rename(draft.c_str(), path.c_str()) == 0;
  if (!replaced) Fail("zapisać pliku", path);
  remove_draft.Dismiss();
}

void CreatePrivateDirectory(const fs::path& path) {
  std::error_code unknown;
  if (path.empty() || fs::is_directory(path, unknown)) return;
  CreatePrivateDirectory(path.parent_path());
  // Another process may have made it meanwhile.
  if (mkdir(path.c_str(), S_IRWXU) != 0 && !(errno == EEXIST && fs::is_directory(path, unknown))) {
    Fail("utworzyć katalogu", path);
  }
}

fs::path UserConfigDirectory() { return UserDirectory("XDG_CONFIG_HOME", ".config"); }
fs::path UserDataDirectory() { return UserDirectory("XDG_DATA_HOME", ".local/share"); }
fs::path ProgramDirectory() { return fs::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace base
