#include "platform/base/text.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "platform/base/encoding.h"

namespace base {
namespace {

constexpr TextView kBlanks = L" \t\r\n";

bool SameNoCase(wchar_t a, wchar_t b) { return a == b || Upper(a) == Upper(b); }

CString Mapped(TextView text, wchar_t (*map)(wchar_t)) {
  CString mapped(text);
  for (wchar_t& c : mapped) c = map(c);
  return mapped;
}

const UCollator* PolishCollator() {
  static const icu::LocalUCollatorPointer collator([] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* opened = ucol_open("pl", &status);
    if (U_FAILURE(status)) throw std::runtime_error("Brak polskich reguł sortowania.");
    ucol_setStrength(opened, UCOL_SECONDARY);
    return opened;
  }());
  return collator.getAlias();
}

}  // namespace

wchar_t Upper(wchar_t c) {
  if (c < 0x80) return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
  return u_toupper(c);
}

wchar_t Lower(wchar_t c) {
  if (c < 0x80) return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
  return u_tolower(c);
}

CString Upper(TextView text) { return Mapped(text, Upper); }
CString Lower(TextView text) { return Mapped(text, Lower); }

bool EqualsNoCase(TextView a, TextView b) { return std::ranges::equal(a, b, SameNoCase); }

bool ContainsNoCase(TextView text, TextView part) {
  return part.empty() ||
         std::search(text.begin(), text.end(), part.begin(), part.end(), SameNoCase) != text.end();
}

bool LessNoCase::operator()(TextView a, TextView b) const {
  const auto [left, right] = std::ranges::mismatch(a, b, SameNoCase);
  return right != b.end() && (left == a.end() || Upper(*left) < Upper(*right));
}

int Collate(TextView a, TextView b) {
  if (a == b) return 0;
  const std::string left = ToUtf8(a);
  const std::string right = ToUtf8(b);
  UErrorCode status = U_ZERO_ERROR;
  return ucol_strcollUTF8(PolishCollator(), left.data(), static_cast<int>(left.size()), right.data(),
                          static_cast<int>(right.size()), &status);
}

bool IsLetter(wchar_t c) { return u_isalpha(c); }

bool IsAllDigits(TextView text) { return !text.empty() && std::ranges::all_of(text, IsDigit); }

CString Trim(TextView text) { return TrimRight(TrimLeft(text)); }
CString TrimLeft(TextView text) { return Mid(text, text.find_first_not_of(kBlanks)); }
CString TrimRight(TextView text) { return Left(text, text.find_last_not_of(kBlanks) + 1); }

CString Left(TextView text, std::size_t count) { return CString(text.substr(0, count)); }
CString Right(TextView text, std::size_t count) {
  return Mid(text, text.size() - std::min(count, text.size()));
}

CString Mid(TextView text, std::size_t first, std::size_t count) {
  return CString(text.substr(std::min(first, text.size()), count));
}

CString PadLeft(TextView text, std::size_t width, wchar_t fill) {
  return CString(width - std::min(width, text.size()), fill).append(text);
}

CString Replace(TextView text, TextView what, TextView with) {
  CString replaced;
  for (std::size_t at; !what.empty() && (at = text.find(what)) != TextView::npos;) {
    replaced.append(text.substr(0, at)).append(with);
    text.remove_prefix(at + what.size());
  }
  return replaced.append(text);
}

std::vector<CString> Split(TextView text, wchar_t separator) {
  std::vector<CString> pieces;
  for (std::size_t at; (at = text.find(separator)) != TextView::npos; text.remove_prefix(at + 1)) {
    pieces.emplace_back(text.substr(0, at));
  }
  pieces.emplace_back(text);
  return pieces;
}

CString Join(std::span<const CString> pieces, TextView separator) {
  CString joined;
  for (const CString& piece : pieces) {
    if (&piece != pieces.data()) joined += separator;
    joined += piece;
  }
  return joined;
}

std::optional<std::int64_t> ParseInteger(TextView text) {
  const CString trimmed = Trim(text);
  const bool has_sign = trimmed.starts_with(L'+') || trimmed.starts_with(L'-');
  if (!IsAllDigits(TextView(trimmed).substr(has_sign ? 1 : 0))) return std::nullopt;
  const std::string digits(trimmed.begin() + (trimmed.starts_with(L'+') ? 1 : 0), trimmed.end());
  std::int64_t value = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
    return std::nullopt;
  return value;
}

}  // namespace base
