#include "platform/com/variant.h"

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
