#include "module/moduleui/service/grid_tokens.h"

#include <algorithm>
#include <map>

#include "platform/base/text.h"
#include "platform/tessaran/windows/grid/data/sql_parameters.h"

namespace {

// Stands for the closing character outside all quotes.
constexpr wchar_t kUnquoted = 0;

struct Token {
  LONG grid = 0;
  CString column;

  auto operator<=>(const Token&) const = default;
};

std::optional<Token> ParseToken(TextView piece) {
  if (!piece.starts_with(L'{') || !piece.ends_with(L'}')) return std::nullopt;
  const CString contents = base::Trim(piece.substr(1, piece.size() - 2));
  const std::size_t dot = contents.find(L'.');
  if (dot == CString::npos || !base::IsDigit(contents.front())) return std::nullopt;
  const std::int64_t grid = base::ParseInteger(contents.substr(0, dot)).value_or(0);
  return Token{std::in_range<LONG>(grid) ? static_cast<LONG>(grid) : 0, contents.substr(dot + 1)};
}

wchar_t ClosingOf(wchar_t opening) {
  if (opening == L'[') return L']';
  return opening == L'\'' || opening == L'"' ? opening : kUnquoted;
}

CString ValuesAsSql(const std::vector<Variant>& values, wchar_t closing) {
  std::vector<CString> texts;
  for (const Variant& value : values) {
    if (value.IsNullOrEmpty()) continue;
    texts.push_back(closing == kUnquoted
                        ? grid::ValueSql(value)
                        : base::Replace(value.ToText(), CString(1, closing), CString(2, closing)));
  }
  return texts.empty() && closing == kUnquoted ? L"NULL" : base::Join(texts, L", ");
}

class TokenFiller {
 public:
  TokenFiller(const GridValues& values, bool numbers_only) : values_(values), numbers_only_(numbers_only) {}

  // `text` is a statement, or one of its quoted pieces with the character that ends it. False when the values
  // of a token cannot be had.
  bool Append(TextView text, wchar_t closing) {
    while (!text.empty()) {
      const bool quoted = closing != kUnquoted;
      TextView piece = text.substr(0, quoted && text.front() != L'{' ? 1 : grid::PieceLength(text));
      if (const std::optional<Token> token = ParseToken(piece)) {
        if (!AppendValues(*token, closing)) return false;
      } else if (!quoted && ClosingOf(piece.front()) != kUnquoted) {
        if (!Append(piece, ClosingOf(piece.front()))) return false;
      } else {
        if (quoted) piece = piece.substr(0, 1);
        result_ += piece;
      }
      text.remove_prefix(piece.size());
    }
    return true;
  }

  const CString& result() const { return result_; }

 private:
  bool AppendValues(const Token& token, wchar_t closing) {
    const auto [known, is_new] = known_.try_emplace(token);
    if (is_new) known->second = values_(token.grid, token.column);
    if (!known->second) return false;
    if (numbers_only_) std::ranges::for_each(*known->second, grid::RequirePlainNumber);
    result_ += ValuesAsSql(*known->second, closing);
    return true;
  }

  const GridValues& values_;
  const bool numbers_only_;
  std::map<Token, std::optional<std::vector<Variant>>> known_;
  CString result_;
};

}  // namespace

std::optional<CString> FillGridTokens(TextView sql, const GridValues& values) {
  TokenFiller filler(values, grid::RunsBuiltSql(sql));
  return filler.Append(sql, kUnquoted) ? std::optional(filler.result()) : std::nullopt;
}
