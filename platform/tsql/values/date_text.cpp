#include "platform/tsql/values/date_text.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/tsql/values/failure.h"
#include "platform/tsql/values/value.h"

namespace tsql {
namespace {

// Y and y: the year; M, D: month and day; T: the time; f: milliseconds; t: the letter T.
constexpr std::pair<int, TextView> kStyles[] = {
    {1, L"M/D/y"},   {2, L"y.M.D"},     {3, L"D/M/y"},       {4, L"D.M.y"},      {5, L"D-M-y"},
    {8, L"T"},       {11, L"y/M/D"},    {12, L"yMD"},        {20, L"Y-M-D T"},   {21, L"Y-M-D T.f"},
    {23, L"Y-M-D"},  {101, L"M/D/Y"},   {102, L"Y.M.D"},     {103, L"D/M/Y"},    {104, L"D.M.Y"},
    {105, L"D-M-Y"}, {108, L"T"},       {110, L"M-D-Y"},     {111, L"Y/M/D"},    {112, L"YMD"},
    {114, L"T:f"},   {120, L"Y-M-D T"}, {121, L"Y-M-D T.f"}, {126, L"Y-M-DtT.f"}};

bool PutsMonthFirst(int style) {
  return std::ranges::any_of(
      kStyles, [&](const auto& known) { return known.first == style && known.second.starts_with(L'M'); });
}

CString Expand(wchar_t letter, base::DateTime date, const base::DateParts& parts) {
  switch (letter) {
    case L'Y':
      return base::Format(L"%04d", parts.year);
    case L'y':
      return base::Format(L"%02d", parts.year % 100);
    case L'M':
      return base::Format(L"%02d", parts.month);
    case L'D':
      return base::Format(L"%02d", parts.day);
    case L'T':
      return date.TimeText();
    case L'f':
      return base::Format(L"%03d", parts.millisecond);
    default:
      return {letter == L't' ? L'T' : letter};
  }
}

CString DefaultText(const base::DateParts& parts) {
  constexpr TextView kMonths = L"JanFebMarAprMayJunJulAugSepOctNovDec";
  return base::Format(L"%ls %2d %04d %2d:%02d%ls", kMonths.substr((parts.month - 1) * 3, 3), parts.day,
                      parts.year, (parts.hour + 11) % 12 + 1, parts.minute, parts.hour < 12 ? L"AM" : L"PM");
}

}  // namespace

CString FormatDate(base::DateTime date, int style) {
  const base::DateParts parts = date.Parts();
  if (style == 0 || style == 100) return DefaultText(parts);
  for (const auto& [number, pattern] : kStyles) {
    if (number != style) continue;
    CString text;
    for (const wchar_t letter : pattern) text += Expand(letter, date, parts);
    return text;
  }
  Refuse(L"Styl daty %ld nie jest obsługiwany.", style);
}

std::optional<base::DateTime> ParseDate(TextView text, int style) {
  if (text.empty()) return base::DateTime::FromMilliseconds(kDayZero);
  if (text.find(L':') <= 2) return base::DateTime::Parse(L"1900-01-01 " + CString(text));
  const std::size_t separator = text.find_first_of(L"/-.");
  if (separator > 2 || !PutsMonthFirst(style)) return base::DateTime::Parse(text);
  std::vector<CString> pieces = base::Split(text, text[separator]);
  if (pieces.size() < 3) return std::nullopt;
  std::swap(pieces[0], pieces[1]);
  return base::DateTime::Parse(base::Join(pieces, text.substr(separator, 1)));
}

}  // namespace tsql
