#include "platform/com/variant.h"

#include "platform/base/encoding.h"
#include "platform/com/safe_array.h"
#include "platform/com/stream.h"
#include "tests/support/common/checks.h"

namespace {

using com::Ordering;

Variant Amount(TextView text) { return base::Money::Parse(text); }
Variant Date(TextView text) { return base::DateTime::Parse(text); }

TEST(Variant, ConvertsByTheAutomationRules) {
  const std::pair<Variant, Variant> cases[] = {
      {Variant(), 0},
      {Variant(), L""},
      {true, -1},
      {true, L"-1"},
      {L" 12 ", 12},
      {L"2,5", 2},
      {3.5, 4},
      {Amount(L"-2.5"), SHORT{-2}},
      {L"Prawda", true},
      {L"0", false},
      {L"922337203685477.5807", base::Money::FromScaled(INT64_MAX)},
      {L"1e2", Amount(L"100")},
      {Amount(L"100.50"), L"100,5"},
      {Amount(L"100"), L"100"},
      {0.1, L"0,1"},
      {36526.5, Date(L"2000-01-01 12:00")},
      {Date(L"2000-01-01"), L"2000-01-01"},
      {L"31.12.2024", Date(L"2024-12-31")},
  };
  for (const auto& [from, to] : cases) EXPECT_EQ(from.ChangeType(to.vt()), to);
}

TEST(Variant, RefusesWhatDoesNotConvert) {
  const std::tuple<Variant, VARTYPE, HRESULT> cases[] = {
      {Variant::Null(), VT_I4, DISP_E_TYPEMISMATCH},
      {Variant::Null(), VT_BSTR, DISP_E_TYPEMISMATCH},
      {Variant::Missing(), VT_I4, DISP_E_TYPEMISMATCH},
      {Variant::Nothing(), VT_BSTR, DISP_E_TYPEMISMATCH},
      {L"", VT_I4, DISP_E_TYPEMISMATCH},
      {L"nan", VT_R8, DISP_E_TYPEMISMATCH},
      {L"12a", VT_CY, DISP_E_TYPEMISMATCH},
      {40000, VT_I2, DISP_E_OVERFLOW},
      {L"2147483648", VT_I4, DISP_E_OVERFLOW},
      {1e18, VT_CY, DISP_E_OVERFLOW},
      {1e9, VT_DATE, DISP_E_OVERFLOW},
  };
  for (const auto& c : cases) EXPECT_RAISES(std::get<0>(c).ChangeType(std::get<1>(c)), std::get<2>(c));
}

TEST(Variant, ComparesAcrossTypes) {
  const std::tuple<Variant, Variant, Ordering> cases[] = {
      {Variant::Null(), Variant::Null(), Ordering::kNull},
      {Variant(), 0, Ordering::kEqual},
      {Variant(), L"", Ordering::kEqual},
      {SHORT{2}, Amount(L"2"), Ordering::kEqual},
      {Amount(L"900000000000000.0001"), Amount(L"900000000000000"), Ordering::kGreater},
      {Amount(L"-0.5"), 0, Ordering::kLess},
      {99, L"1", Ordering::kLess},
      {L"a", L"B", Ordering::kGreater},
  };
  for (const auto& [a, b, order] : cases) EXPECT_EQ(com::Compare(a, b), order) << testing::PrintToString(a);
  EXPECT_EQ(com::Compare(L"łódź", L"ŁÓDŹ", true), Ordering::kEqual);
}

TEST(Variant, ReferenceReachesItsTargetAndArraysAreCopied) {
  Variant array = SafeArray::WithExtents({2, 1});
  const std::array<LONG, 2> last{1, 0};
  Variant::Reference(array).array().At(last) = L"a text too long to be stored in place";
  Variant copy = array;
  copy.array().ResizeLast(3);
  EXPECT_EQ(copy.array().At(last), array.array().At(last));
  EXPECT_RAISES(array.array().At(std::array<LONG, 2>{1, 2}), DISP_E_BADINDEX);

  array = array.array().At(last);
  EXPECT_EQ(array, Variant(L"a text too long to be stored in place"));
  EXPECT_RAISES(SafeArray::WithExtents({INT32_MAX, INT32_MAX}), E_OUTOFMEMORY);
}

// A text read from UTF-8 is the text that base::FromUtf8 gives, whether it is held in place or not: around
// the longest that fits, with letters of two bytes, with characters that the code page lacks, malformed.
TEST(Variant, HoldsATextReadFromUtf8AsItIsDecoded) {
  const std::string_view cases[] = {
      "",
      "a",
      "201-000001",
      "abcdefghijklmnopqrstuvwxyz012345",
      "abcdefghijklmnopqrstuvwxyz0123456",
      "Rozrachunki z odbiorcą nr 100000",
      "Rozrachunki z odbiorcą nr 1000000",
      "żżżżżżżżżżżżżżżżżżżżżżżżżżżżżżżż",
      "żżżżżżżżżżżżżżżżżżżżżżżżżżżżżżżżż",
      "abcdefgh0123456ą",
      "abcdefghijklmnopqrstuvwxyz01234ą",
      "abcdefghijklmnopqrstuvwxyz012345ą",
      "ąbcdefghijklmnopqrstuvwxyz012345",
      "ąabcdefghij",
      "ąabcdefgą",
      "zażółć gęślą jaźń ÓĄĆĘŁŃŚŹŻ §°",
      "€ 5",
      "ā",
      "a\xC3",
      "\xC0\x80",
      "\xED\xA0\x80",
      {"a\0b", 3},
  };
  for (const std::string_view utf8 : cases) {
    const CString expected = base::FromUtf8(utf8);
    SCOPED_TRACE(base::ToUtf8(expected));
    const Variant read = Variant::FromUtf8(utf8);
    EXPECT_EQ(read.vt(), VT_BSTR);
    EXPECT_EQ(read.ToText(), expected);
    EXPECT_EQ(read, Variant(expected));
    EXPECT_EQ(Variant(expected), read);
    EXPECT_EQ(com::Compare(read, Variant(expected)), Ordering::kEqual);
    EXPECT_EQ(Variant::FromUtf8(utf8).text(), expected);
    EXPECT_EQ(Variant::Reference(const_cast<Variant&>(read)).ToText(), expected);
    const auto viewed = [](TextView text) { return CString(text); };
    EXPECT_EQ(read.ViewText(viewed), expected);
    EXPECT_EQ(Variant::Reference(const_cast<Variant&>(read)).ViewText(viewed), expected);

    Variant copy = read;
    Variant assigned = 1;
    assigned = copy;
    Variant moved = std::move(copy);
    EXPECT_TRUE(copy.IsEmpty());
    const CString& held = moved.text();
    EXPECT_EQ(held, expected);
    EXPECT_EQ(&moved.text(), &held);
    EXPECT_EQ(Variant(moved), read);
    EXPECT_EQ(assigned, moved);
    EXPECT_EQ(std::move(assigned).text(), expected);
    EXPECT_EQ(read.text(), expected);
    EXPECT_EQ(read.ViewText(viewed), expected);
  }
  EXPECT_RAISES(Variant(LONG{12}).ViewText([](TextView text) { return text.size(); }), DISP_E_TYPEMISMATCH);
}

TEST(Variant, ConvertsATextReadFromUtf8) {
  const std::pair<std::string_view, Variant> cases[] = {
      {" 12 ", 12},
      {"2,5", 2.5},
      {"prawda", true},
      {"fałsz", false},
      {"12,3456", Amount(L"12.3456")},
      {"2024-01-31", Date(L"2024-01-31")},
      {"zażółć", L"zażółć"},
  };
  for (const auto& [utf8, to] : cases) EXPECT_EQ(Variant::FromUtf8(utf8).ChangeType(to.vt()), to);
  EXPECT_RAISES(Variant::FromUtf8("12a").ChangeType(VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(com::Compare(Variant::FromUtf8("łódź"), L"ŁÓDŹ", true), Ordering::kEqual);
  EXPECT_EQ(com::Compare(Variant::FromUtf8("b"), Variant::FromUtf8("a")), Ordering::kGreater);
  EXPECT_NE(Variant::FromUtf8("ab"), Variant::FromUtf8("a"));
}

// A temporary reference hands over a copy: its target keeps its text.
TEST(Variant, ReferenceToATextKeepsIt) {
  for (Variant target :
       {Variant::FromUtf8("krótki"), Variant(L"a text too long to be stored in place, and so on")}) {
    const CString expected = target.ToText();
    EXPECT_EQ(Variant::Reference(target).text(), expected);
    EXPECT_EQ(target.text(), expected);
  }
}

TEST(Stream, ReadsBackWhatWasWrittenAndRefusesDamage) {
  const auto stream = com::MakeMemoryStream();
  com::WriteLong(stream, -2);
  com::WriteText(stream, L"Łódź");
  Bytes stored = com::StreamContents(stream);
  const auto whole = com::MakeMemoryStream(stored);
  EXPECT_EQ(com::ReadLong(whole), -2);
  EXPECT_EQ(com::ReadText(whole), L"Łódź");
  EXPECT_RAISES(com::ReadLong(whole), STG_E_READFAULT);
  // The first value, taken as the length of a text, is four thousand million.
  EXPECT_RAISES(com::ReadText(com::MakeMemoryStream(stored)), STG_E_READFAULT);
}

}  // namespace
