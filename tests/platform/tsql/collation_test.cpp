#include "platform/tsql/values/collation.h"

#include <gtest/gtest.h>

#include "platform/base/encoding.h"
#include "platform/tsql/types.h"

namespace {

int Sign(int order) { return (order > 0) - (order < 0); }

// The index compares stored UTF-8, the layer its own texts: both must give one order. The texts differ in
// case, accents and trailing blanks before, at and after the eighth byte.
TEST(Collation, ComparesUtf8AsItComparesText) {
  const std::vector<std::string> texts = {"",
                                          "   ",
                                          "abcdefg",
                                          "abcdefgh",
                                          "ABCDEFGH",
                                          "abcdefgH  ",
                                          "abcdefgą",
                                          "abcdefgĄ",
                                          "abcdefghą",
                                          "abcdefghĄ",
                                          "abcdefgh€",
                                          "abcdefgh-",
                                          "abcdefghijklmnopq",
                                          "abcdefghijklmnopQ",
                                          "abcdefghijklmnoPq",
                                          "abcdefghijklmnop q",
                                          "201-00001-0001",
                                          "201-00001-0002",
                                          "201-00001-0001   ",
                                          "201-00001-0001 x",
                                          "201-00001-000a",
                                          "201-00001-000A",
                                          "201-00001-000Ą",
                                          "201-00001.0001",
                                          "ŻÓŁW-00001-0001",
                                          "żółw-00001-0001",
                                          "zolw-00001-0001",
                                          "201-00001-00\x7f"};
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      EXPECT_EQ(Sign(tsql::CompareUtf8(a, b)), Sign(tsql::CompareText(base::FromUtf8(a), base::FromUtf8(b))))
          << '"' << a << "\" and \"" << b << '"';
    }
  }
}

}  // namespace
