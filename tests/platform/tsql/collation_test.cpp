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

// A pattern read once must answer as the plain matcher does, for every pattern and text: sets with
// ranges, negation and Polish letters, escapes, brackets never closed, trailing blanks on either side.
TEST(Collation, MatchesAPatternReadOnceAsLikeDoes) {
  struct Pattern {
    const wchar_t* text;
    wchar_t escape = 0;
  };
  const std::vector<Pattern> patterns = {
      {L""},
      {L"%"},
      {L"%%"},
      {L"_"},
      {L"a%"},
      {L"%a"},
      {L"A_C"},
      {L"abc "},
      {L"%[^0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ]%"},
      {L"%[^0-9A-Z]%"},
      {L"[a-c]%"},
      {L"%[ł]%"},
      {L"%[ąćęłńóśźż]"},
      {L"[^a]"},
      {L"[^]"},
      {L"[]]"},
      {L"[]"},
      {L"[z-a]"},
      {L"[a-]"},
      {L"%[-]%"},
      {L"%[%]%"},
      {L"_[%][[]"},
      {L"a[bc"},
      {L"%a[b"},
      {L"a!_", L'!'},
      {L"a!%%", L'!'},
      {L"%!", L'!'},
      {L"!!%", L'!'},
      {L"a%b%c"},
      {L"%ab[^c]"},
      {L"201-%"},
      {L"%-1"},
      {L"ł[a-b]k_"},
  };
  const std::vector<CString> texts = {
      L"",    L" ",   L"a",    L"A",   L"abc",     L"abc  ",  L"ABC", L"abcabd", L"ab",   L"a_",
      L"ab_", L"a%",  L"a%x",  L"5%[", L"201-1",   L"201-1 ", L"-1",  L"201",    L"2011", L"ł",
      L"Ł",   L"łak", L"łbkx", L"l",   L"zółw",    L"ZÓŁW",   L"]",   L"[",      L"^",    L"-",
      L"b",   L"z",   L"é",    L"E",   L"ABC-DEF", L"a b",    L"!",   L"!x",     L"a[bc", L"ą",
  };
  int matched = 0;
  for (const Pattern& pattern : patterns) {
    const tsql::LikePattern read(pattern.text, pattern.escape);
    for (const CString& text : texts) {
      const bool expected = tsql::Like(text, pattern.text, pattern.escape);
      matched += expected;
      EXPECT_EQ(read.Matches(text), expected)
          << '"' << base::ToUtf8(text) << "\" LIKE \"" << base::ToUtf8(pattern.text) << '"';
    }
  }
  // Both sides of each answer are met often.
  EXPECT_GT(matched, 100);
  EXPECT_LT(matched, static_cast<int>(patterns.size() * texts.size()) - 100);
}

}  // namespace
