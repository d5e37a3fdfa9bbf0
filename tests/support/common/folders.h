#pragma once

#include <filesystem>

#include "platform/base/types.h"

namespace test {

// A fresh folder that goes away with everything in it.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A temporary folder that stands for the user's configuration and data folders, in this process and its
// children, so that a test never touches the real ones.
class TempHome : public TempFolder {
 public:
  TempHome();
};

// A folder as database::OpenServer takes it.
CString LocationOf(const std::filesystem::path& folder);

// Where the program and the module are.
std::filesystem::path BuildDirectory();
std::filesystem::path SourceDirectory();

}  // namespace test
