#include "platform/tsql/syntax/lexer.h"

#include <algorithm>
#include <cwctype>
#include <limits>
#include <utility>

#include "platform/base/text.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

bool StartsName(wchar_t c) {
  if (c >= 0x80) return base::IsLetter(c);
  return ((c | 0x20) >= L'a' && (c | 0x20) <= L'z') || c == L'_' || c == L'#' || c == L'@';
}

bool ContinuesName(wchar_t c) { return StartsName(c) || base::IsDigit(c) || c == L'$'; }

[[noreturn]] void Malformed(TextView what, int line) {
  throw Error(DB_E_ERRORSINCOMMAND, base::Format(L"Błąd w wierszu %ld polecenia: %ls.", line, what), line);
}

Bytes ReadBinary(TextView digits) {
  Bytes bytes((digits.size() + 1) / 2);
  std::size_t nibble = digits.size() % 2;
  for (const wchar_t c : digits) {
    std::uint8_t& byte = bytes[nibble++ / 2];
    byte = byte * 16 + (base::IsDigit(c) ? c - L'0' : (c | 0x20) - L'a' + 10);
  }
  return bytes;
}

}  // namespace

Token Lexer::Next() {
  const int line_before = line_;
  SkipSpace();
  const wchar_t* const start = at_;
  // An unfinished statement is reported where it stops, not after the blank lines that follow.
  const int line = at_ == end_ ? line_before : line_;
  const TokenKind kind = SkipToken();
  return {kind, TextView(start, at_ - start), line};
}

void Lexer::SkipSpace() {
  constexpr wchar_t kHardSpace = 0xA0;
  while (at_ != end_) {
    if ((*at_ > 0 && *at_ <= L' ') || *at_ == kHardSpace) {
      line_ += *at_++ == L'\n';
    } else if (*at_ == L'-' && Peek(1) == L'-') {
      while (at_ != end_ && *at_ != L'\n') ++at_;
    } else if (*at_ == L'/' && Peek(1) == L'*') {
      SkipComment();
    } else {
      return;
    }
  }
}

void Lexer::SkipComment() {
  const int line = line_;
  int depth = 0;
  do {
    if (at_ == end_) Malformed(L"niezamknięty komentarz", line);
    const int step = *at_ == L'/' && Peek(1) == L'*' ? 1 : *at_ == L'*' && Peek(1) == L'/' ? -1 : 0;
    depth += step;
    line_ += *at_ == L'\n';
    at_ += step ? 2 : 1;
  } while (depth > 0);
}

void Lexer::SkipQuoted(wchar_t close) {
  const int line = line_;
  for (++at_; at_ != end_; ++at_) {
    line_ += *at_ == L'\n';
    if (*at_ == 0 && close != L'\'') break;
    if (*at_ != close) continue;
    if (++at_ == end_ || *at_ != close) return;
  }
  Malformed(L"niezamknięty cudzysłów lub nawias kwadratowy", line);
}

void Lexer::SkipNumber() {
  if (*at_ == L'0' && (Peek(1) | 0x20) == L'x') {
    for (at_ += 2; std::iswxdigit(Peek());) ++at_;
    return;
  }
  const auto skip_digits = [this] {
    while (base::IsDigit(Peek())) ++at_;
  };
  skip_digits();
  if (Peek() == L'.') ++at_;
  skip_digits();
  const int sign = Peek(1) == L'-' || Peek(1) == L'+';
  if ((Peek() | 0x20) == L'e' && base::IsDigit(Peek(1 + sign))) at_ += 1 + sign;
  skip_digits();
}

TokenKind Lexer::SkipToken() {
  if (at_ == end_) return TokenKind::kEnd;
  if ((*at_ | 0x20) == L'n' && Peek(1) == L'\'') ++at_;
  const wchar_t c = *at_;
  if (StartsName(c)) {
    while (at_ != end_ && ContinuesName(*at_)) ++at_;
    return c == L'@' ? TokenKind::kVariable : TokenKind::kWord;
  }
  if (c == L'\'' || c == L'[' || c == L'"') {
    SkipQuoted(c == L'[' ? L']' : c);
    return c == L'\'' ? TokenKind::kLiteral : TokenKind::kQuotedName;
  }
  if (base::IsDigit(c) || ((c == L'.' || c == L'$') && base::IsDigit(Peek(1)))) {
    at_ += c == L'$';
    SkipNumber();
    return TokenKind::kLiteral;
  }
  ++at_;
  if (c == L'?') return TokenKind::kMarker;
  const bool pair =
      (Peek() == L'=' && TextView(L"<>!+-*/").find(c) != TextView::npos) || (c == L'<' && Peek() == L'>');
  at_ += pair;
  return TokenKind::kSymbol;
}

Literal ReadLiteral(const Token& token, bool negated) {
  const CString signed_text = negated ? L'-' + CString(token.text) : CString(token.text);
  const TextView text = token.text;
  if (text.back() == L'\'') {
    const bool unicode = text[0] != L'\'';
    const LONG most = unicode ? kMaxUnicodeLength : kMaxTextLength;
    const LONG length = std::ssize(text) > most ? Type::kUnlimited : most;
    return {Unquote(text.substr(unicode)), {unicode ? TypeKind::kNVarChar : TypeKind::kVarChar, length}};
  }
  if (text.size() > 1 && (text[1] | 0x20) == L'x') return {ReadBinary(text.substr(2)), kBinaryType};
  if (text[0] == L'$') {
    return {Convert(CString(negated ? L"-" : L"") + CString(text.substr(1)), kTextType, kMoneyType),
            kMoneyType};
  }
  if (text.find_first_of(L"eE") != TextView::npos) {
    const std::optional<double> real = ParseReal(signed_text);
    if (!real) Malformed(L"liczba jest za duża", token.line);
    return {*real, kFloatType};
  }
  const std::optional<Decimal> exact = ParseDecimal(signed_text);
  if (!exact || exact->scale > kMaxDigits || exact->digits < std::numeric_limits<std::int64_t>::min() ||
      exact->digits > std::numeric_limits<std::int64_t>::max()) {
    Malformed(L"liczba ma więcej cyfr, niż mieści typ decimal (18)", token.line);
  }
  const auto digits = static_cast<std::int64_t>(exact->digits);
  if (text.find(L'.') == TextView::npos)
    return {digits, std::in_range<LONG>(digits) ? kIntType : kBigIntType};
  // As many digits as it has, and at least one.
  int whole_digits = 0;
  for (Wide whole = exact->digits / PowerOfTen(exact->scale); whole != 0; whole /= 10) ++whole_digits;
  return {digits, DecimalType(std::max(whole_digits + exact->scale, 1), exact->scale)};
}

std::optional<Literal> TryReadLiteral(const Token& token) try {
  // Most literals are keys: whole numbers that an int holds, which need no general parse.
  constexpr std::size_t kIntDigits = 9;
  if (token.text.size() <= kIntDigits && std::ranges::all_of(token.text, base::IsDigit)) {
    std::int64_t number = 0;
    for (const wchar_t digit : token.text) number = number * 10 + (digit - L'0');
    return Literal{number, kIntType};
  }
  return ReadLiteral(token);
} catch (const Error&) {
  return std::nullopt;
}

bool IsNumberLiteral(const Token& token) {
  const TextView text = token.text;
  const bool binary = text.size() > 1 && (text[1] | 0x20) == L'x';
  return token.kind == TokenKind::kLiteral && !binary && text.back() != L'\'';
}

CString Unquote(TextView quoted) {
  const wchar_t close = quoted.back();
  CString text(quoted.substr(1, quoted.size() - 2));
  if (text.find(close) == CString::npos) return text;
  return base::Replace(text, CString(2, close), CString(1, close));
}

bool IsWord(TextView text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if ((c >= L'a' && c <= L'z' ? c - (L'a' - L'A') : c) != word[i]) return false;
  }
  return true;
}

}  // namespace tsql
