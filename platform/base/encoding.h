#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/types.h"

// Encodings exist only at the edges: files, stored streams, the database engine and the toolkit.
// A text may hold a character as a UTF-16 surrogate pair, as a script's ChrW makes it; it is encoded as the
// one character. A lone surrogate is encoded, and malformed input decodes, as U+FFFD. Nothing here throws.
namespace base {

std::string ToUtf8(TextView text);
CString FromUtf8(std::string_view bytes);

// For the database engine, whose texts must keep a lone half of a surrogate pair (T-SQL's NCHAR(55357) is
// one): generalized UTF-8, which spells a half in the three bytes of its code. Decoding takes two halves in a
// row as their character, and appending joins a half at the end to one at the start of `more`, so that the
// character is stored as UTF-8 spells it.
std::string ToGeneralizedUtf8(TextView text);
// The same into `bytes`, whose room is used again.
void AssignGeneralizedUtf8(std::string& bytes, TextView text);
CString FromGeneralizedUtf8(std::string_view bytes);
void AppendGeneralizedUtf8(std::string& bytes, std::string_view more);

// Appends `more` to `text`, joining a half of a surrogate pair at the end of `text` to one at the start of
// `more` into their character, as appending generalized UTF-8 does.
void AppendJoiningHalves(CString& text, TextView more);

// Little-endian, without a byte-order mark.
Bytes ToUtf16(TextView text);
CString FromUtf16(std::span<const std::uint8_t> bytes);

// A character that the code page lacks becomes '?'.
std::string ToCp1250(TextView text);
CString FromCp1250(std::string_view bytes);

// Two upper-case digits for each byte.
CString ToHex(std::span<const std::uint8_t> bytes);

// The contents of a text file: UTF-16 of either byte order when a mark says so, else UTF-8. Nothing when
// the bytes are not valid in that encoding; a U+FFFD that they spell out is a character like any other.
std::optional<CString> FromTextFile(std::string_view bytes);

}  // namespace base
