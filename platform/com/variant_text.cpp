#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/base/encoding.h"
#include "platform/com/variant.h"

namespace {

// The character of each byte of Windows-1250.
const std::array<wchar_t, 256>& Characters() {
  static const auto table = [] {
    std::array<wchar_t, 256> characters{};
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const char byte = static_cast<char>(i);
      characters[i] = i < 0x80 ? static_cast<wchar_t>(i) : base::FromCp1250({&byte, 1}).at(0);
    }
    return characters;
  }();
  return table;
}

// The first character that UTF-8 spells in more than a byte, and the first that it spells in more than two.
constexpr std::size_t kFirstWide = 0x80;
constexpr std::size_t kFirstOfThree = 0x800;

// The byte of each character that UTF-8 spells in two bytes, or 0 where Windows-1250 lacks it.
const std::array<unsigned char, kFirstOfThree>& CodePage() {
  static const auto table = [] {
    std::array<unsigned char, kFirstOfThree> bytes{};
    for (std::size_t byte = kFirstWide; byte < 256; ++byte) {
      const auto c = static_cast<std::size_t>(Characters()[byte]);
      if (c >= kFirstWide && c < kFirstOfThree && bytes[c] == 0) bytes[c] = static_cast<unsigned char>(byte);
    }
    return bytes;
  }();
  return table;
}

static_assert(std::endian::native == std::endian::little, "the first of a block's bytes are its low ones");

constexpr std::size_t kBlock = 8;

bool IsAscii(const char* data) {
  std::uint64_t bits;
  std::memcpy(&bits, data, sizeof bits);
  return (bits & 0x8080808080808080) == 0;
}

// Copies the eight bytes at `from` and tells how many of them come before the first that is not ASCII.
std::size_t CopyAscii(const char* from, unsigned char* to) {
  std::uint64_t bits;
  std::memcpy(&bits, from, sizeof bits);
  std::memcpy(to, &bits, sizeof bits);
  bits &= 0x8080808080808080;
  return bits == 0 ? kBlock : std::countr_zero(bits) / 8;
}

// Decodes a text of ASCII and of the letters that take two bytes into `out`, which has room for kShortText
// characters, and tells how many they are; nothing for any other text, and for a malformed one. ASCII is
// copied eight bytes at a time while there is room for them.
std::optional<std::size_t> DecodeShort(std::string_view utf8, unsigned char* out, std::size_t room) {
  // No character takes less than a byte, nor more than two here.
  if (utf8.size() > 2 * room) return std::nullopt;
  const char* const data = utf8.data();
  const std::size_t size = utf8.size();
  std::size_t count = 0;
  for (std::size_t i = 0; i < size;) {
    if (size - i >= kBlock && count + kBlock <= room) {
      const std::size_t ascii = CopyAscii(data + i, out + count);
      i += ascii;
      count += ascii;
      if (ascii == kBlock) continue;
    } else if (const std::size_t left = size - i;
               size >= kBlock && left < kBlock && count + left <= room && IsAscii(data + size - kBlock)) {
      // The last eight bytes, of which those before i are ASCII too, and so were copied as they are.
      CopyAscii(data + size - kBlock, out + count + left - kBlock);
      count += left;
      break;
    } else if (static_cast<unsigned char>(data[i]) < kFirstWide) {
      if (count == room) return std::nullopt;
      out[count++] = data[i++];
      continue;
    }
    // A byte that is not ASCII.
    const auto lead = static_cast<unsigned char>(data[i]);
    if (count == room || lead < 0xC2 || lead >= 0xE0 || i + 1 == size || (data[i + 1] & 0xC0) != 0x80)
      return std::nullopt;
    const unsigned char byte = CodePage()[(lead & 0x1F) << 6 | (data[i + 1] & 0x3F)];
    if (byte == 0) return std::nullopt;
    out[count++] = byte;
    i += 2;
  }
  return count;
}

// Out of line, so that decoding a short text saves no registers for it.
[[gnu::noinline]] void AssignLong(Variant& variant, std::string_view utf8) { variant = base::FromUtf8(utf8); }

}  // namespace

// Decoded in place where it can be; any other text by base::FromUtf8.
Variant Variant::FromUtf8(std::string_view utf8) {
  Variant variant;
  if (const auto count = DecodeShort(utf8, variant.plain_.short_text, kShortText)) {
    variant.type_ = VT_BSTR;
    variant.text_length_ = static_cast<std::uint8_t>(*count);
  } else {
    AssignLong(variant, utf8);
  }
  return variant;
}

void Variant::WidenShortText(wchar_t* into) const {
  const std::array<wchar_t, 256>& characters = Characters();
  for (std::size_t i = 0; i < text_length_; ++i) into[i] = characters[plain_.short_text[i]];
}

void Variant::Lengthen() const {
  wchar_t wide[kShortText];
  WidenShortText(wide);
  // Made apart, so that a failure leaves the short text as it was.
  CString text(wide, text_length_);
  std::construct_at(&text_, std::move(text));
  text_length_ = kLongText;
}
