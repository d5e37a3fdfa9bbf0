#pragma once

#include <optional>

#include "platform/tsql/values/value.h"

namespace tsql {

enum class TokenKind { kEnd, kWord, kQuotedName, kVariable, kLiteral, kMarker, kSymbol };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  // As written, quotes included.
  TextView text;
  int line = 1;
};

// Cuts a text, which must outlive it, into tokens. Raises for a quote or a comment that is left open.
class Lexer {
 public:
  explicit Lexer(TextView text) : at_(text.data()), end_(text.data() + text.size()) {}

  Token Next();
  // The line on which the last token ended.
  int line() const { return line_; }

 private:
  wchar_t Peek(std::ptrdiff_t ahead = 0) const { return end_ - at_ > ahead ? at_[ahead] : 0; }
  void SkipSpace();
  void SkipComment();
  void SkipQuoted(wchar_t close);
  void SkipNumber();
  TokenKind SkipToken();

  const wchar_t* at_;
  const wchar_t* end_;
  int line_ = 1;
};

struct Literal {
  Value value;
  // Says nothing about the value but its kind, precision and scale, so that like literals give like plans.
  Type type;
};

// Raises for a number that it cannot hold exactly. A literal that a minus sign precedes may be read
// with it, which gives the least bigint and money.
Literal ReadLiteral(const Token& token, bool negated = false);
// Nothing for a number that ReadLiteral cannot hold.
std::optional<Literal> TryReadLiteral(const Token& token);
// Of digits or of money, as opposed to a text or a binary value.
bool IsNumberLiteral(const Token& token);
// What stands between the quotes or brackets.
CString Unquote(TextView quoted);
// Compares with a word in upper-case ASCII, ignoring case.
bool IsWord(TextView text, std::string_view word);

}  // namespace tsql
