#include "platform/tsql/values/binary.h"

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/tsql/values/convert.h"

namespace tsql {
namespace {

constexpr TextView kHexPrefix = L"0x";

// The bytes of a number of the type; none for a type without a binary form here.
std::size_t SizeOf(const Type& type) {
  switch (type.kind) {
    case TypeKind::kBit:
    case TypeKind::kTinyInt:
      return 1;
    case TypeKind::kSmallInt:
      return 2;
    case TypeKind::kInt:
    case TypeKind::kSmallMoney:
      return 4;
    case TypeKind::kBigInt:
    case TypeKind::kMoney:
      return 8;
    default:
      return 0;
  }
}

int HexDigit(wchar_t c) {
  if (base::IsDigit(c)) return c - L'0';
  const wchar_t lower = c | 0x20;
  return lower >= L'a' && lower <= L'f' ? lower - L'a' + 10 : -1;
}

Bytes ReadHex(TextView text, int style) {
  const bool prefixed = text.size() >= 2 && text[0] == L'0' && (text[1] | 0x20) == L'x';
  if (prefixed != (style == 1) || text.size() % 2) Unreadable(text, kBinaryType);
  Bytes bytes;
  for (std::size_t i = prefixed ? 2 : 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) Unreadable(text, kBinaryType);
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

}  // namespace

Bytes ToBytes(const Value& value, const Type& from, int style) {
  if (IsBinary(from)) return value.bytes();
  if (IsText(from)) {
    RequireStyle(from, kBinaryType, style);
    if (style != 0) return ReadHex(value.text(), style);
    if (IsUnicode(from)) return base::ToUtf16(value.text());
    const std::string encoded = base::ToCp1250(value.text());
    return Bytes(encoded.begin(), encoded.end());
  }
  const std::size_t size = SizeOf(from);
  if (size == 0) Unsupported(from, kBinaryType);
  Bytes bytes(size);
  auto bits = static_cast<std::uint64_t>(value.integer());
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, bits >>= 8) *byte = bits & 0xFF;
  return bytes;
}

Bytes Resized(Bytes bytes, const Type& from, const Type& to) {
  if (to.length < 0) return bytes;
  const auto length = static_cast<std::size_t>(to.length);
  const bool padded = to.kind == TypeKind::kFixedBinary;
  if (bytes.size() == length || (bytes.size() < length && !padded)) return bytes;
  if (IsText(from) || IsBinary(from)) {
    bytes.resize(length);
  } else if (bytes.size() > length) {
    bytes.erase(bytes.begin(), bytes.end() - length);
  } else {
    bytes.insert(bytes.begin(), length - bytes.size(), 0);
  }
  return bytes;
}

CString BytesToText(const Bytes& bytes, int style, bool unicode) {
  RequireStyle(kBinaryType, kTextType, style);
  if (style == 0 && unicode) return base::FromUtf16(bytes);
  if (style == 0) return base::FromCp1250(std::string(bytes.begin(), bytes.end()));
  return (style == 1 ? CString(kHexPrefix) : CString()) + base::ToHex(bytes);
}

Value BytesToExact(const Bytes& bytes, const Type& to) {
  // A bit is true for any int other than zero.
  const std::size_t size = to.kind == TypeKind::kBit ? SizeOf(kIntType) : SizeOf(to);
  if (size == 0) Unsupported(kBinaryType, to);
  const std::size_t used = std::min(size, bytes.size());
  std::uint64_t bits = 0;
  for (const std::uint8_t byte : std::span(bytes).last(used)) bits = bits << 8 | byte;
  // All the bytes of the type are there, the first with its sign.
  const bool negative = used == size && to.kind != TypeKind::kTinyInt && (bits >> (8 * size - 1)) != 0;
  if (negative && size < 8) bits |= ~std::uint64_t{0} << (8 * size);
  return Fit(static_cast<std::int64_t>(bits), to);
}

}  // namespace tsql
