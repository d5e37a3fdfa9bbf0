#include "tests/support/common/folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/base/encoding.h"

namespace test {

TempFolder::TempFolder() {
  std::string name = std::filesystem::temp_directory_path() / "kalvero-test-XXXXXX";
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TempHome::TempHome() {
  setenv("XDG_CONFIG_HOME", (path() / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (path() / "data").c_str(), 1);
}

CString LocationOf(const std::filesystem::path& folder) { return base::FromUtf8(folder.native()); }

std::filesystem::path BuildDirectory() { return KALVERO_BUILD_DIR; }
std::filesystem::path SourceDirectory() { return KALVERO_SOURCE_DIR; }

}  // namespace test
