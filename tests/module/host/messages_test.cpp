#include "platform/tessaran/messages.h"

#include <fstream>
#include <regex>

#include "platform/com/error.h"
#include "tests/support/common/folders.h"

namespace {

// Reads the headers, so that a code added without a text fails here.
TEST(MessageTableTest, EveryDeclaredCodeIsDistinctAndHasAText) {
  const std::regex declaration(R"(HRESULT (kErr\w+) = com::Code\(0x(\w+)\))");
  std::set<HRESULT> codes;
  for (const char* header : {"platform/tessaran/errors.h", "module/api/errors.h"}) {
    std::ifstream file(test::SourceDirectory() / header);
    ASSERT_TRUE(file) << header;
    for (std::string line; std::getline(file, line);) {
      std::smatch match;
      if (!std::regex_search(line, match, declaration)) continue;
      const HRESULT code = com::Code(static_cast<std::uint32_t>(std::stoul(match[2], nullptr, 16)));
      EXPECT_TRUE(IsDrvError(code)) << match[1];
      EXPECT_TRUE(codes.insert(code).second) << match[1];
      if (code == kErrFirst || code == kErrLast) continue;
      EXPECT_FALSE(com::ErrorText(code).starts_with(L"Błąd 0x")) << match[1];
    }
  }
  EXPECT_FALSE(codes.empty());
}

}  // namespace
