#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/types.h"

namespace base {

// Case is mapped character by character, Polish letters included, so a text keeps its length.
wchar_t Upper(wchar_t c);
wchar_t Lower(wchar_t c);
CString Upper(TextView text);
CString Lower(TextView text);
bool EqualsNoCase(TextView a, TextView b);
bool ContainsNoCase(TextView text, TextView part);

// Orders by upper-cased code point: for keys of maps, not for people.
struct LessNoCase {
  using is_transparent = void;
  bool operator()(TextView a, TextView b) const;
};

// Polish dictionary order that ignores case. Negative, zero or positive.
int Collate(TextView a, TextView b);

inline bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsLetter(wchar_t c);
// False for an empty text.
bool IsAllDigits(TextView text);

// These remove blanks, tabs and line ends.
CString Trim(TextView text);
CString TrimLeft(TextView text);
CString TrimRight(TextView text);

// Counts and positions beyond the text are clamped.
CString Left(TextView text, std::size_t count);
CString Right(TextView text, std::size_t count);
CString Mid(TextView text, std::size_t first, std::size_t count = TextView::npos);

// A text that is long enough already stays as it is.
CString PadLeft(TextView text, std::size_t width, wchar_t fill);
// Replaces every occurrence; inserted text is not scanned again.
CString Replace(TextView text, TextView what, TextView with);
// Keeps empty pieces; an empty text gives one empty piece.
std::vector<CString> Split(TextView text, wchar_t separator);
CString Join(std::span<const CString> pieces, TextView separator);

// An optionally signed run of digits between optional blanks; nothing when it is anything else or
// does not fit.
std::optional<std::int64_t> ParseInteger(TextView text);

}  // namespace base
