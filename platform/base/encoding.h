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
