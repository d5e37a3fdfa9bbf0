#include "module/moduleui/service/grid_tokens.h"

#include <map>

#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace {

// Stands for the closing character outside all quotes.
constexpr wchar_t kUnquoted = 0;

struct Token {
  LONG grid = 0;
  CString column;

  auto operator<=>(const Token&) const = default;
};

std::optional<Token> ParseToken(TextView braces) {
  const CString contents = base::Trim(braces.substr(1, braces.size() - 2));
  const std::size_t dot = contents.find(L'.');
  if (dot == CString::npos || !base::IsDigit(contents.front())) return std::nullopt;
  const std::int64_t grid = base::ParseInteger(contents.substr(0, dot)).value_or(0);
  return Token{std::in_range<LONG>(grid) ? static_cast<LONG>(grid) : 0, contents.substr(dot + 1)};
}

CString Literal(const Variant& value) {
  const CString literal = VariantToSql(value);
  // After a minus, a bare negative number would begin a comment.
  return literal.starts_with(L'-') ? L"(" + literal + L")" : literal;
}

CString ValuesAsSql(const std::vector<Variant>& values, wchar_t closing) {
  std::vector<CString> texts;
  for (const Variant& value : values) {
    if (value.IsNullOrEmpty()) continue;
    texts.push_back(closing == kUnquoted
                        ? Literal(value)
                        : base::Replace(value.ToText(), CString(1, closing), CString(2, closing)));
  }
  return texts.empty() && closing == kUnquoted ? L"NULL" : base::Join(texts, L", ");
}

// 0 when no comment begins the text. Block comments nest.
std::size_t CommentLength(TextView text) {
  if (text.starts_with(L"--")) return std::min(text.find(L'\n'), text.size());
  std::size_t at = 0;
  for (int depth = 0; at < text.size();) {
    const int step = text.substr(at).starts_with(L"/*")                ? 1
                     : depth > 0 && text.substr(at).starts_with(L"*/") ? -1
                                                                       : 0;
    if (depth == 0 && step == 0) break;
    at += step == 0 ? 1 : 2;
    depth += step;
    if (depth == 0) break;
  }
  return at;
}

// 0 when no pair of braces begins the text.
std::size_t BracesLength(TextView text) {
  const std::size_t closing = text.starts_with(L'{') ? text.find(L'}') : TextView::npos;
  return closing == TextView::npos ? 0 : closing + 1;
}

// The length of the next piece that is copied as it stands. Follows the quotes in `closing`.
std::size_t PlainLength(TextView text, wchar_t& closing) {
  if (closing != kUnquoted) {
    if (text.front() != closing) return 1;
    if (text.size() > 1 && text[1] == closing) return 2;
    closing = kUnquoted;
    return 1;
  }
  // Other braces are the user's parameters, whose labels may hold any character.
  if (const std::size_t length = std::max(CommentLength(text), BracesLength(text))) return length;
  if (text.front() == L'\'' || text.front() == L'"') closing = text.front();
  if (text.front() == L'[') closing = L']';
  return 1;
}

}  // namespace

std::optional<CString> FillGridTokens(TextView sql, const GridValues& values) {
  std::map<Token, std::vector<Variant>> known;
  CString result;
  wchar_t closing = kUnquoted;
  while (!sql.empty()) {
    std::size_t length = BracesLength(sql);
    if (const std::optional<Token> token = length > 0 ? ParseToken(sql.substr(0, length)) : std::nullopt) {
      if (!known.contains(*token)) {
        auto read = values(token->grid, token->column);
        if (!read) return std::nullopt;
        known[*token] = std::move(*read);
      }
      result += ValuesAsSql(known[*token], closing);
    } else {
      length = PlainLength(sql, closing);
      result += sql.substr(0, length);
    }
    sql.remove_prefix(length);
  }
  return result;
}
