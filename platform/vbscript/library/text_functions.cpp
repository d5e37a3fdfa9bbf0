#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/vbscript/library/library.h"

namespace vbscript {
namespace {

constexpr LONG kAll = -1;

bool IgnoresCase(const Arguments& args, std::size_t mode) {
  const LONG value = args.LongOr(mode, 0);
  Require(value == 0 || value == 1, Fault::kInvalidArgument);
  return value == 1;
}

// The text as a search sees it under the comparison mode that argument `mode` gives.
CString Folded(TextView text, const Arguments& args, std::size_t mode) {
  return IgnoresCase(args, mode) ? base::Upper(text) : CString(text);
}

Variant PositionOf(std::size_t index) { return index == CString::npos ? 0 : static_cast<LONG>(index + 1); }

// Cuts at no more than `cuts` occurrences of the separator.
std::vector<CString> Cut(const CString& text, TextView separator, LONG cuts, bool ignore_case) {
  const CString searched = ignore_case ? base::Upper(text) : text;
  const CString sought = ignore_case ? base::Upper(separator) : CString(separator);
  std::vector<CString> pieces;
  std::size_t start = 0;
  while (!sought.empty() && std::ssize(pieces) != cuts) {
    const std::size_t found = searched.find(sought, start);
    if (found == CString::npos) break;
    pieces.push_back(text.substr(start, found - start));
    start = found + sought.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

Variant Joined(const std::vector<CString>& pieces, TextView separator) {
  std::size_t length = 0;
  for (const CString& piece : pieces) length += piece.size() + separator.size();
  CheckTextLength(length);
  return base::Join(pieces, separator);
}

LONG CountOf(const Arguments& args, std::size_t i) {
  const LONG count = args.LongOr(i, kAll);
  Require(count >= kAll, Fault::kInvalidArgument);
  return count;
}

std::vector<CString> TextsOf(const Variant& value) {
  const Variant array = ArrayOf(value);
  Require(array.array().extents().size() <= 1, Fault::kTypeMismatch);
  std::vector<CString> texts;
  for (const Variant& element : array.array().elements()) texts.push_back(TextOf(element));
  return texts;
}

// Join takes no Null, neither for the array nor in it.
Variant Join(const Arguments& args) {
  const Variant array = ArrayOf(args[0]);
  for (const Variant& element : array.array().elements()) Require(!element.IsNull(), Fault::kTypeMismatch);
  return Joined(TextsOf(array), args.TextOr(1, L" "));
}

Variant TextArray(const std::vector<CString>& texts) {
  return SafeArray(std::vector<Variant>(texts.begin(), texts.end()));
}

// Only spaces go, unlike in base::Trim.
template <bool kLeft, bool kRight>
Variant Trim(const Arguments& args) {
  CString text = args.Text(0);
  if (kRight) text.erase(text.find_last_not_of(L' ') + 1);
  if (kLeft) text.erase(0, text.find_first_not_of(L' '));
  return text;
}

Variant Mid(const Arguments& args) {
  return base::Mid(args.Text(0), args.Size(1, 1) - 1, args.Has(2) ? args.Size(2) : CString::npos);
}

// The texts take a Null to the result, unlike the start and the comparison mode before them.
Variant InStr(const Arguments& args) {
  const std::size_t first = args.all().size() > 2 ? 1 : 0;
  const std::size_t start = first == 1 ? args.Size(0, 1) - 1 : 0;
  IgnoresCase(args, 3);
  if (args[first].IsNull() || args[first + 1].IsNull()) return Variant::Null();
  const CString text = Folded(args.Text(first), args, 3);
  return PositionOf(start < text.size() ? text.find(Folded(args.Text(first + 1), args, 3), start)
                                        : CString::npos);
}

Variant InStrRev(const Arguments& args) {
  const CString text = Folded(args.Text(0), args, 3);
  const CString sought = Folded(args.Text(1), args, 3);
  const std::size_t end = args.LongOr(2, kAll) == kAll ? text.size() : args.Size(2, 1);
  if (end > text.size()) return 0;
  return sought.empty() ? Variant(static_cast<LONG>(end)) : PositionOf(text.substr(0, end).rfind(sought));
}

Variant Replace(const Arguments& args) {
  const CString text = base::Mid(args.Text(0), args.Has(3) ? args.Size(3, 1) - 1 : 0);
  return Joined(Cut(text, args.Text(1), CountOf(args, 4), IgnoresCase(args, 5)), args.Text(2));
}

Variant Split(const Arguments& args) {
  const CString text = args.Text(0);
  const LONG count = CountOf(args, 2);
  if (text.empty() || count == 0) return TextArray({});
  return TextArray(Cut(text, args.TextOr(1, L" "), count == kAll ? kAll : count - 1, IgnoresCase(args, 3)));
}

Variant Filter(const Arguments& args) {
  std::vector<CString> texts = TextsOf(args[0]);
  const CString sought = Folded(args.Text(1), args, 3);
  const bool include = !args.Has(2) || BoolOf(args[2]);
  std::erase_if(texts, [&](const CString& text) {
    return (Folded(text, args, 3).find(sought) != CString::npos) != include;
  });
  return TextArray(texts);
}

Variant StrComp(const Arguments& args) {
  const int order =
      IgnoresCase(args, 2) ? base::Collate(args.Text(0), args.Text(1)) : args.Text(0).compare(args.Text(1));
  return WholeNumber((order > 0) - (order < 0));
}

Variant StrReverse(const Arguments& args) {
  const CString text = args.Text(0);
  return CString(text.rbegin(), text.rend());
}

wchar_t FirstCharacter(const CString& text) {
  Require(!text.empty(), Fault::kInvalidArgument);
  return text.front();
}

// Chr and Asc use the Polish code page.
wchar_t CharacterOf(LONG code) {
  Require(std::in_range<std::uint8_t>(code), Fault::kInvalidArgument);
  return FirstCharacter(base::FromCp1250(std::string(1, static_cast<char>(code))));
}

Variant Asc(const Arguments& args) {
  return WholeNumber(static_cast<std::uint8_t>(base::ToCp1250(CString(1, FirstCharacter(args.Text(0))))[0]));
}

Variant ChrW(const Arguments& args) {
  const LONG code = args.Long(0);
  Require(std::in_range<SHORT>(code) || std::in_range<std::uint16_t>(code), Fault::kInvalidArgument);
  return CString(1, static_cast<std::uint16_t>(code));
}

Variant Repeated(std::size_t count, wchar_t character) {
  CheckTextLength(count);
  return CString(count, character);
}

Variant String(const Arguments& args) {
  return Repeated(args.Size(0), IsText(args[1]) ? FirstCharacter(args.Text(1)) : CharacterOf(args.Long(1)));
}

}  // namespace

std::vector<Function> TextFunctions() {
  using A = const Arguments&;
  constexpr auto kNullInFirst = Function::kNullInFirst;
  constexpr auto kNullInSecond = Function::kNullInSecond;
  return {
      {L"Len", 1, 1, [](A a) -> Variant { return static_cast<LONG>(a.Text(0).size()); }, kNullInFirst},
      {L"Left", 2, 2, [](A a) -> Variant { return base::Left(a.Text(0), a.Size(1)); }, kNullInFirst},
      {L"Right", 2, 2, [](A a) -> Variant { return base::Right(a.Text(0), a.Size(1)); }, kNullInFirst},
      {L"Mid", 2, 3, Mid, kNullInFirst},
      {L"UCase", 1, 1, [](A a) -> Variant { return base::Upper(a.Text(0)); }, kNullInFirst},
      {L"LCase", 1, 1, [](A a) -> Variant { return base::Lower(a.Text(0)); }, kNullInFirst},
      {L"Trim", 1, 1, Trim<true, true>, kNullInFirst},
      {L"LTrim", 1, 1, Trim<true, false>, kNullInFirst},
      {L"RTrim", 1, 1, Trim<false, true>, kNullInFirst},
      {L"InStr", 2, 4, InStr},
      {L"InStrRev", 2, 4, InStrRev, kNullInSecond},
      {L"StrComp", 2, 3, StrComp, kNullInFirst | kNullInSecond},
      {L"String", 2, 2, String, kNullInSecond},
      {L"Space", 1, 1, [](A a) { return Repeated(a.Size(0), L' '); }},
      {L"Replace", 3, 6, Replace},
      {L"StrReverse", 1, 1, StrReverse},
      {L"Split", 1, 4, Split},
      {L"Join", 1, 2, Join, Function::kNullInNone, Function::Takes::kValues, kNullInFirst},
      {L"Filter", 2, 4, Filter},
      {L"Asc", 1, 1, Asc},
      {L"AscW", 1, 1, [](A a) { return WholeNumber(FirstCharacter(a.Text(0))); }},
      {L"Chr", 1, 1, [](A a) { return Repeated(1, CharacterOf(a.Long(0))); }},
      {L"ChrW", 1, 1, ChrW},
  };
}

}  // namespace vbscript
