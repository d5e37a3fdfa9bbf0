#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/types.h"

// Encodings exist only at the edges: files, stored streams, the database engine and the toolkit.
// Malformed input decodes to U+FFFD; nothing here throws.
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

// The contents of a text file: UTF-16 of either byte order when a mark says so, else UTF-8.
CString FromTextFile(std::string_view bytes);

}  // namespace base
