#include "platform/base/text.h"

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"

namespace base {
namespace {

TEST(Text, CaseAndOrderArePolish) {
  EXPECT_EQ(Upper(L"zażółć gęślą"), L"ZAŻÓŁĆ GĘŚLĄ");
  EXPECT_TRUE(EqualsNoCase(L"Łódź", L"łÓDŹ"));
  EXPECT_FALSE(EqualsNoCase(L"Łódź", L"Lodz"));

  std::vector<CString> words{L"żaba", L"Łódź", L"zebra", L"lupa", L"Źle", L"mak"};
  std::ranges::sort(words, [](TextView a, TextView b) { return Collate(a, b) < 0; });
  EXPECT_EQ(Join(words, L" "), L"lupa Łódź mak zebra Źle żaba");
  EXPECT_EQ(Collate(L"ŁAD", L"ład"), 0);
}

TEST(Text, CuttingAndReplacingAtTheEdges) {
  EXPECT_EQ(Trim(L" \t\r\n"), L"");
  EXPECT_EQ(Mid(L"abc", 7), L"");
  EXPECT_EQ(Right(L"abc", 7), L"abc");
  EXPECT_EQ(PadLeft(L"1234", 3, L'0'), L"1234");
  EXPECT_EQ(Replace(L"a'b'", L"'", L"''"), L"a''b''");
  EXPECT_THAT(Split(L"-a--", L'-'), testing::ElementsAre(L"", L"a", L"", L""));
}

TEST(Text, ParsesOnlyWholeIntegers) {
  EXPECT_EQ(ParseInteger(L" +012 "), 12);
  EXPECT_EQ(ParseInteger(L"-9223372036854775808"), INT64_MIN);
  for (const TextView bad : {L"", L"-", L"+-1", L"1 2", L"1.0", L"9223372036854775808"}) {
    EXPECT_EQ(ParseInteger(bad), std::nullopt) << ToUtf8(bad);
  }
}

TEST(Format, TakesValuesByTheirRealType) {
  EXPECT_EQ(Format(L"%ld|%ls|%s|%05d|%0*ld|100%%", LONG{-7}, CString(L"ż%ld"), L"b", 42, 3, 5),
            L"-7|ż%ld|b|00042|005|100%");
  EXPECT_THROW(Format(L"%ld", L"text"), std::runtime_error);
  EXPECT_THROW(Format(L"%ld %ld", 1), std::runtime_error);
}

TEST(Encoding, RoundTripsAndReplacesWhatIsMalformed) {
  const CString text = L"Zażółć \U0001F4B0";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
  EXPECT_EQ(ToCp1250(L"ąŚ€☃"), "\xB9\x8C\x80?");
  EXPECT_EQ(FromCp1250("\xB9\x8C"), L"ąŚ");
  EXPECT_EQ(FromUtf8("a\xC5"), L"a\uFFFD");
  EXPECT_EQ(FromUtf8("ab\xC5z\xC5\x82"
                     "cd"),
            L"ab\uFFFDzłcd");
  EXPECT_EQ(FromUtf16(Bytes{0x00, 0xD8, 'a', 0}), L"\uFFFDa");
  for (const std::string_view file :
       {"\xEF\xBB\xBF\xC5\x82", "\xC5\x82", "\xFF\xFE\x42\x01", "\xFE\xFF\x01\x42"}) {
    EXPECT_EQ(FromTextFile(file), L"ł");
  }
}

// Plain ASCII is widened several bytes at a time: a character of more bytes, or a malformed one, decodes
// alike wherever it stands.
TEST(Encoding, DecodesACharacterOfMoreBytesAtAnyPlaceInALongText) {
  const struct {
    std::string_view bytes;
    TextView text;
  } pieces[] = {{"\xC5\x82", L"ł"},          {"\xE2\x82\xAC", L"€"}, {"\xF0\x9F\x98\x80", L"\U0001F600"},
                {"\xC5", L"\uFFFD"},         {"\x80", L"\uFFFD"},    {"\xC1\x81", L"\uFFFD\uFFFD"},
                {"\xC5\x82\xC5", L"ł\uFFFD"}};
  const std::string_view ascii = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
  for (const auto& [bytes, text] : pieces) {
    for (std::size_t before = 0; before <= 33; ++before) {
      const std::string_view head = ascii.substr(0, before);
      const std::string_view tail = ascii.substr(before % 3, 9);
      const CString expected =
          CString(head.begin(), head.end()) + CString(text) + CString(tail.begin(), tail.end());
      EXPECT_EQ(FromUtf8(std::string(head) + std::string(bytes) + std::string(tail)), expected)
          << before << " " << ToUtf8(text);
    }
  }
}

// A block of ASCII ends at the first byte above it: two such characters in one block, a block that ends on
// one, or one at either end of the text decode as each would alone.
TEST(Encoding, DecodesCharactersOfMoreBytesCloseTogether) {
  const struct {
    std::string_view bytes;
    TextView text;
  } pieces[] = {
      {"\xC5\x82", L"ł"}, {"\xE2\x82\xAC", L"€"}, {"\xF0\x9F\x98\x80", L"\U0001F600"}, {"\xC5", L"\uFFFD"}};
  const std::string_view ascii = "0123456789abcdefghijklmnopqrstuvwxyz";
  const auto widened = [](std::string_view bytes) { return CString(bytes.begin(), bytes.end()); };
  for (const auto& [bytes, text] : pieces) {
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t gap = 0; gap <= 17; ++gap) {
        const std::string_view head = ascii.substr(0, before);
        const std::string_view middle = ascii.substr(1, gap);
        const std::string_view tail = ascii.substr(0, (before + gap) % 19);
        const std::string utf8 = std::string(head) + std::string(bytes) + std::string(middle) + "\xC4\x85" +
                                 std::string(tail) + std::string(bytes);
        const CString expected =
            widened(head) + CString(text) + widened(middle) + L"ą" + widened(tail) + CString(text);
        EXPECT_EQ(FromUtf8(utf8), expected) << before << " " << gap << " " << ToUtf8(text);
        EXPECT_EQ(FromGeneralizedUtf8(utf8), expected) << before << " " << gap << " " << ToUtf8(text);
      }
    }
  }
}

// A script's ChrW makes a character above the first plane out of its two halves.
TEST(Encoding, ASurrogatePairIsOneCharacterAndALoneHalfIsReplaced) {
  const CString pair = {wchar_t{0xD83D}, wchar_t{0xDE00}};
  EXPECT_EQ(ToUtf8(pair), "\xF0\x9F\x98\x80");
  EXPECT_EQ(FromUtf8(ToUtf8(L"a" + pair + L"b")), L"a\U0001F600b");
  EXPECT_EQ(ToUtf16(pair), (Bytes{0x3D, 0xD8, 0x00, 0xDE}));
  EXPECT_EQ(ToCp1250(pair), "?");
  const CString lone = {wchar_t{0xDE00}, L'a', wchar_t{0xD83D}};
  EXPECT_EQ(FromUtf8(ToUtf8(lone)), L"\uFFFDa\uFFFD");
  EXPECT_EQ(FromUtf16(ToUtf16(lone)), L"\uFFFDa\uFFFD");
}

// The database engine keeps a lone half, and joins two into their character.
TEST(Encoding, GeneralizedUtf8KeepsALoneHalfUntilItMeetsTheOther) {
  const CString lone = {wchar_t{0xDE00}, L'a', wchar_t{0xD83D}};
  EXPECT_EQ(ToGeneralizedUtf8(lone),
            "\xED\xB8\x80"
            "a\xED\xA0\xBD");
  EXPECT_EQ(FromGeneralizedUtf8(ToGeneralizedUtf8(lone)), lone);
  EXPECT_EQ(FromGeneralizedUtf8("\xED\xA0\xBD\xED\xB8\x80"), L"\U0001F600");
  EXPECT_EQ(FromGeneralizedUtf8("a\xC5\xED\xA0"), L"a\uFFFD\uFFFD\uFFFD");
  // ASCII that is widened in blocks, on either side of the halves.
  EXPECT_EQ(FromGeneralizedUtf8("Rozrachunki z odbiorcami\xED\xA0\xBD\xED\xB8\x80nr 1234567890"),
            L"Rozrachunki z odbiorcami\U0001F600nr 1234567890");

  std::string joined = "a\xED\xA0\xBD";
  AppendGeneralizedUtf8(joined,
                        "\xED\xB8\x80"
                        "b");
  EXPECT_EQ(joined,
            "a\xF0\x9F\x98\x80"
            "b");
  AppendGeneralizedUtf8(joined, "\xED\xB8\x80");
  EXPECT_EQ(FromGeneralizedUtf8(joined), L"a\U0001F600b\xDE00");

  CString text = {L'a', wchar_t{0xD83D}};
  AppendJoiningHalves(text, CString{wchar_t{0xDE00}, L'b'});
  EXPECT_EQ(text, L"a\U0001F600b");
}

TEST(Encoding, ATextFileIsRefusedForInvalidBytesOnly) {
  EXPECT_EQ(FromTextFile("a\xEF\xBF\xBD"), L"a\uFFFD");
  EXPECT_EQ(FromTextFile("\xFF\xFE\xFD\xFF"), L"\uFFFD");
  EXPECT_EQ(FromTextFile(std::string_view("\xFF\xFE\x3D\xD8\x00\xDE", 6)), L"\U0001F600");
  for (const std::string_view invalid : {"a\xC5", "\xBF\xF3", "\xED\xA0\xBD", "\xFF\xFE\x3D\xD8",
                                         "\xFF\xFE"
                                         "a"}) {
    EXPECT_EQ(FromTextFile(invalid), std::nullopt) << ToHex(Bytes(invalid.begin(), invalid.end()));
  }
}

TEST(Files, ReplacementMakesPrivateFoldersAndLeavesNoDraft) {
  namespace fs = std::filesystem;
  const test::TempFolder folder;
  const fs::path file = folder.path() / "a" / "b" / "file";
  ReplaceFile(file, "long old contents");
  ReplaceFile(file, "new");
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(fs::status(file.parent_path()).permissions(), fs::perms::owner_all);

  EXPECT_THROW(ReplaceFile(file.parent_path(), "over a folder"), std::system_error);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "a"), {}), 1);
  EXPECT_THROW(ReadFile(file.parent_path()), std::system_error);
}

}  // namespace
}  // namespace base
