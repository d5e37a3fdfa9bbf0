#include "platform/base/encoding.h"

#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>

#include "platform/base/format.h"

namespace base {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

wchar_t Valid(wchar_t c) { return c < 0 || c > 0x10FFFF || U_IS_SURROGATE(c) ? kReplacement : c; }

// The character that starts at text[i], which a surrogate pair spells in two; moves i past it.
wchar_t NextCharacter(TextView text, std::size_t& i) {
  const wchar_t c = text[i++];
  if (U16_IS_LEAD(c) && i < text.size() && U16_IS_TRAIL(text[i])) return U16_GET_SUPPLEMENTARY(c, text[i++]);
  return Valid(c);
}

template <class Consumer>
void ForEachCharacter(TextView text, const Consumer& consume) {
  for (std::size_t i = 0; i < text.size();) consume(NextCharacter(text, i));
}

// The character of each byte of Windows-1250.
const std::array<wchar_t, 256>& Cp1250() {
  static const auto table = [] {
    std::array<wchar_t, 256> characters{};
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const char byte = static_cast<char>(i);
      characters[i] = icu::UnicodeString(&byte, 1, "windows-1250").charAt(0);
    }
    return characters;
  }();
  return table;
}

// Sets `malformed` when it replaces anything.
CString DecodeUtf16(std::span<const std::uint8_t> bytes, bool big_endian, bool& malformed) {
  const std::size_t count = bytes.size() / 2;
  const auto unit = [&](std::size_t i) {
    return bytes[2 * i + big_endian] | bytes[2 * i + !big_endian] << 8;
  };
  CString text;
  for (std::size_t i = 0; i < count; ++i) {
    wchar_t c = unit(i);
    if (U16_IS_LEAD(c) && i + 1 < count && U16_IS_TRAIL(unit(i + 1))) c = U16_GET_SUPPLEMENTARY(c, unit(++i));
    malformed |= U_IS_SURROGATE(c);
    text += Valid(c);
  }
  if (bytes.size() % 2) text += kReplacement;
  malformed |= bytes.size() % 2 != 0;
  return text;
}

CString DecodeUtf8(std::string_view bytes, bool& malformed) {
  CString text(bytes.size(), L'\0');
  const char* data = bytes.data();
  wchar_t* out = text.data();
  for (std::size_t i = 0; i < bytes.size();) {
    UChar32 c;
    U8_NEXT(data, i, bytes.size(), c);
    malformed |= c < 0;
    *out++ = c < 0 ? kReplacement : c;
  }
  text.resize(out - text.data());
  return text;
}

}  // namespace

std::string ToUtf8(TextView text) {
  if (std::ranges::all_of(text, [](wchar_t c) { return c >= 0 && c < 0x80; }))
    return {text.begin(), text.end()};
  std::string bytes(text.size() * U8_MAX_LENGTH, '\0');
  std::size_t size = 0;
  ForEachCharacter(text, [&](wchar_t c) { U8_APPEND_UNSAFE(bytes, size, c); });
  bytes.resize(size);
  return bytes;
}

CString FromUtf8(std::string_view bytes) {
  bool malformed = false;
  return DecodeUtf8(bytes, malformed);
}

Bytes ToUtf16(TextView text) {
  Bytes bytes;
  const auto append = [&](unsigned unit) {
    bytes.push_back(unit & 0xFF);
    bytes.push_back(unit >> 8);
  };
  ForEachCharacter(text, [&](wchar_t c) {
    if (!U_IS_BMP(c)) append(U16_LEAD(c));
    append(U_IS_BMP(c) ? c : U16_TRAIL(c));
  });
  return bytes;
}

CString FromUtf16(std::span<const std::uint8_t> bytes) {
  bool malformed = false;
  return DecodeUtf16(bytes, false, malformed);
}

std::string ToCp1250(TextView text) {
  std::string bytes;
  ForEachCharacter(text, [&](wchar_t c) {
    const auto found = std::ranges::find(Cp1250(), c);
    bytes += found == Cp1250().end() ? '?' : static_cast<char>(found - Cp1250().begin());
  });
  return bytes;
}

CString FromCp1250(std::string_view bytes) {
  CString text;
  for (const unsigned char byte : bytes) text += Cp1250()[byte];
  return text;
}

CString ToHex(std::span<const std::uint8_t> bytes) {
  CString text;
  for (const std::uint8_t byte : bytes) text += Format(L"%02X", byte);
  return text;
}

std::optional<CString> FromTextFile(std::string_view bytes) {
  bool malformed = false;
  const bool big_endian = bytes.starts_with("\xFE\xFF");
  CString text = big_endian || bytes.starts_with("\xFF\xFE")
                     ? DecodeUtf16(Bytes(bytes.begin() + 2, bytes.end()), big_endian, malformed)
                     : DecodeUtf8(bytes.substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0), malformed);
  if (malformed) return std::nullopt;
  return text;
}

}  // namespace base
