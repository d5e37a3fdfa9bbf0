#include "platform/base/encoding.h"

#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/base/format.h"

namespace base {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

wchar_t Valid(wchar_t c) { return c < 0 || c > 0x10FFFF || U_IS_SURROGATE(c) ? kReplacement : c; }

// The character that starts at text[i], which a surrogate pair spells in two; moves i past it. A lone half
// is kept when `halves` says so.
wchar_t NextCharacter(TextView text, std::size_t& i, bool halves = false) {
  const wchar_t c = text[i++];
  if (U16_IS_LEAD(c) && i < text.size() && U16_IS_TRAIL(text[i])) return U16_GET_SUPPLEMENTARY(c, text[i++]);
  return halves && U_IS_SURROGATE(c) ? c : Valid(c);
}

template <class Consumer>
void ForEachCharacter(TextView text, const Consumer& consume, bool halves = false) {
  for (std::size_t i = 0; i < text.size();) consume(NextCharacter(text, i, halves));
}

void EncodeUtf8(std::string& bytes, TextView text, bool halves) {
  if (std::ranges::all_of(text, [](wchar_t c) { return c >= 0 && c < 0x80; }))
    return void(bytes.assign(text.begin(), text.end()));
  bytes.resize(text.size() * U8_MAX_LENGTH);
  std::size_t size = 0;
  ForEachCharacter(
      text, [&](wchar_t c) { U8_APPEND_UNSAFE(bytes, size, c); }, halves);
  bytes.resize(size);
}

std::string EncodeUtf8(TextView text, bool halves) {
  std::string bytes;
  EncodeUtf8(bytes, text, halves);
  return bytes;
}

// The half of a surrogate pair whose three bytes of generalized UTF-8 start at bytes[i], or 0.
wchar_t HalfAt(std::string_view bytes, std::size_t i) {
  if (bytes.size() - i < 3 || bytes[i] != '\xED') return 0;
  const auto second = static_cast<unsigned char>(bytes[i + 1]);
  const auto third = static_cast<unsigned char>(bytes[i + 2]);
  if (second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80) return 0;
  return 0xD000 | (second & 0x3F) << 6 | (third & 0x3F);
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

static_assert(std::endian::native == std::endian::little, "the first of a block's bytes are its low ones");

// How many of the eight bytes at `data` come before the first that has its top bit: 8 when none has it.
std::size_t LeadingAscii(const char* data) {
  std::uint64_t bits;
  std::memcpy(&bits, data, sizeof bits);
  bits &= 0x8080808080808080;
  return bits == 0 ? 8 : std::countr_zero(bits) / 8;
}

template <std::size_t size>
void WidenBlock(const char* from, wchar_t* to) {
  using Narrow = unsigned char __attribute__((vector_size(size)));
  using Wide = std::uint32_t __attribute__((vector_size(size * sizeof(wchar_t))));
  Narrow narrow;
  std::memcpy(&narrow, from, size);
  const Wide wide = __builtin_convertvector(narrow, Wide);
  std::memcpy(to, &wide, sizeof wide);
}

// Widens the ASCII bytes from `i` on, sixteen and then eight at a time, and moves `i` and `out` past them. It
// stops at a byte that has its top bit, or where fewer than eight bytes are left. A block is widened whole
// even where such a byte ends its ASCII: `out` has room for a character of each byte, and is never ahead of
// the bytes, so the characters beyond are written over or cut off later.
void WidenAscii(const char* data, std::size_t& i, std::size_t length, wchar_t*& out) {
  while (length - i >= 16) {
    WidenBlock<16>(data + i, out);
    const std::size_t low = LeadingAscii(data + i);
    const std::size_t ascii = low < 8 ? low : 8 + LeadingAscii(data + i + 8);
    i += ascii;
    out += ascii;
    if (ascii < 16) return;
  }
  if (length - i >= 8) {
    WidenBlock<8>(data + i, out);
    const std::size_t ascii = LeadingAscii(data + i);
    i += ascii;
    out += ascii;
  }
}

// Widens the ASCII at the start of `bytes` into `text`, which has a character for each byte, and tells how
// many bytes it is.
std::size_t WidenAsciiPrefix(std::string_view bytes, CString& text) {
  const char* const data = bytes.data();
  const std::size_t length = bytes.size();
  std::size_t i = 0;
  wchar_t* out = text.data();
  WidenAscii(data, i, length, out);
  // Fewer than eight bytes are left: the last eight, of which those before i are ASCII, are widened in place.
  if (i < length && length >= 8 && static_cast<unsigned char>(data[i]) < 0x80) {
    WidenBlock<8>(data + length - 8, text.data() + length - 8);
    i = length - 8 + LeadingAscii(data + length - 8);
  }
  return i;
}

// Inline in FromUtf8, which the database engine calls for every text that it reads.
[[gnu::always_inline]] inline CString DecodeUtf8(std::string_view bytes, bool& malformed) {
  CString text(bytes.size(), L'\0');
  const std::size_t ascii = WidenAsciiPrefix(bytes, text);
  if (ascii == bytes.size()) return text;
  const char* data = bytes.data();
  wchar_t* out = text.data() + ascii;
  for (std::size_t i = ascii; i < bytes.size();) {
    // Most texts are mostly ASCII.
    WidenAscii(data, i, bytes.size(), out);
    for (; i < bytes.size() && static_cast<unsigned char>(data[i]) < 0x80; ++i) *out++ = data[i];
    if (i == bytes.size()) break;
    // Polish letters take two bytes.
    const auto lead = static_cast<unsigned char>(data[i]);
    if (lead >= 0xC2 && lead < 0xE0 && i + 1 < bytes.size() && (data[i + 1] & 0xC0) == 0x80) {
      *out++ = (lead & 0x1F) << 6 | (data[i + 1] & 0x3F);
      i += 2;
      continue;
    }
    UChar32 c;
    U8_NEXT(data, i, bytes.size(), c);
    malformed |= c < 0;
    *out++ = c < 0 ? kReplacement : c;
  }
  text.resize(out - text.data());
  return text;
}

}  // namespace

std::string ToUtf8(TextView text) { return EncodeUtf8(text, false); }

CString FromUtf8(std::string_view bytes) {
  bool malformed = false;
  return DecodeUtf8(bytes, malformed);
}

std::string ToGeneralizedUtf8(TextView text) { return EncodeUtf8(text, true); }

void AssignGeneralizedUtf8(std::string& bytes, TextView text) { EncodeUtf8(bytes, text, true); }

CString FromGeneralizedUtf8(std::string_view bytes) {
  CString text(bytes.size(), L'\0');
  const std::size_t ascii = WidenAsciiPrefix(bytes, text);
  if (ascii == bytes.size()) return text;
  const char* data = bytes.data();
  wchar_t* out = text.data() + ascii;
  for (std::size_t i = ascii; i < bytes.size();) {
    // ASCII is never part of a half, and is widened as DecodeUtf8 widens it.
    WidenAscii(data, i, bytes.size(), out);
    for (; i < bytes.size() && static_cast<unsigned char>(data[i]) < 0x80; ++i) *out++ = data[i];
    if (i == bytes.size()) break;
    UChar32 c;
    if (const wchar_t half = HalfAt(bytes, i)) {
      c = half;
      i += 3;
      // Halves that were stored apart and then joined are the one character again.
      if (U16_IS_TRAIL(c) && out != text.data() && U16_IS_LEAD(out[-1])) c = U16_GET_SUPPLEMENTARY(*--out, c);
    } else {
      U8_NEXT_OR_FFFD(data, i, bytes.size(), c);
    }
    *out++ = c;
  }
  text.resize(out - text.data());
  return text;
}

void AppendGeneralizedUtf8(std::string& bytes, std::string_view more) {
  const std::size_t seam = bytes.size();
  bytes += more;
  if (seam < 3 || !U16_IS_LEAD(HalfAt(bytes, seam - 3)) || !U16_IS_TRAIL(HalfAt(bytes, seam))) return;
  const std::size_t start = seam - 3;
  const UChar32 c = U16_GET_SUPPLEMENTARY(HalfAt(bytes, start), HalfAt(bytes, seam));
  // Four bytes in the place of six.
  std::size_t end = start;
  U8_APPEND_UNSAFE(bytes, end, c);
  bytes.erase(end, start + 6 - end);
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

void AppendJoiningHalves(CString& text, TextView more) {
  if (!text.empty() && !more.empty() && U16_IS_LEAD(text.back()) && U16_IS_TRAIL(more.front())) {
    text.back() = U16_GET_SUPPLEMENTARY(text.back(), more.front());
    more.remove_prefix(1);
  }
  text += more;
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
