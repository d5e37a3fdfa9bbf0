#include "platform/vbscript/syntax/lexer.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace vbscript {
namespace {

using Kind = Token::Kind;

bool IsKeyword(TextView word) {
  static const std::set<TextView, base::LessNoCase> keywords{
      L"And",      L"ByRef",  L"ByVal",  L"Call",    L"Case",   L"Class", L"Const",  L"Dim",   L"Do",
      L"Each",     L"Else",   L"ElseIf", L"Empty",   L"End",    L"Eqv",   L"Exit",   L"False", L"For",
      L"Function", L"GoTo",   L"If",     L"Imp",     L"In",     L"Is",    L"Loop",   L"Me",    L"Mod",
      L"New",      L"Next",   L"Not",    L"Nothing", L"Null",   L"On",    L"Option", L"Or",    L"Preserve",
      L"Private",  L"Public", L"ReDim",  L"Resume",  L"Select", L"Set",   L"Sub",    L"Then",  L"To",
      L"True",     L"Until",  L"Wend",   L"While",   L"With",   L"Xor"};
  return keywords.contains(word);
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsLineEnd(wchar_t c) { return c == L'\n' || c == L'\r'; }
bool IsWordCharacter(wchar_t c) { return base::IsLetter(c) || base::IsDigit(c) || c == L'_'; }

// Date literals are written year first, or in the American order with slashes.
std::optional<base::DateTime> ParseDateLiteral(TextView text) {
  const std::vector<CString> pieces = base::Split(text, L'/');
  if (pieces.size() != 3 || pieces[0].size() > 2) return base::DateTime::Parse(text);
  return base::DateTime::Parse(base::PadLeft(pieces[1], 2, L'0') + L'.' + base::PadLeft(pieces[0], 2, L'0') +
                               L'.' + pieces[2]);
}

class Lexer {
 public:
  explicit Lexer(TextView source) : source_(source) {}

  Token Next() {
    token_ = {};
    token_.follows_blank = SkipBlanks();
    token_.position = {line_, static_cast<int>(at_ - line_start_) + 1};
    SkipComment();
    if (!AtEnd()) token_.kind = Read();
    after_dot_ = token_.kind == Kind::kSymbol && token_.text == L".";
    return std::move(token_);
  }

 private:
  bool AtEnd() const { return at_ >= source_.size(); }
  wchar_t Peek(std::size_t ahead = 0) const {
    return at_ + ahead < source_.size() ? source_[at_ + ahead] : 0;
  }
  [[noreturn]] void Fail(Fault fault) const { RaiseSyntax(fault, token_.position); }

  template <class Predicate>
  TextView TakeWhile(Predicate matches) {
    const std::size_t start = at_;
    while (!AtEnd() && matches(Peek())) ++at_;
    return source_.substr(start, at_ - start);
  }

  void TakeLineEnd() {
    at_ += Peek() == L'\r' && Peek(1) == L'\n' ? 2 : 1;
    ++line_;
    line_start_ = at_;
  }

  bool SkipBlanks() {
    const std::size_t start = at_;
    for (TakeWhile(IsBlank); Peek() == L'_'; TakeWhile(IsBlank)) {
      std::size_t ahead = 1;
      while (IsBlank(Peek(ahead))) ++ahead;
      if (!IsLineEnd(Peek(ahead))) break;
      at_ += ahead;
      TakeLineEnd();
    }
    return at_ != start;
  }

  void SkipComment() {
    const bool remark =
        !after_dot_ && base::EqualsNoCase(source_.substr(at_, 3), L"Rem") && !IsWordCharacter(Peek(3));
    if (remark || Peek() == L'\'') TakeWhile([](wchar_t c) { return !IsLineEnd(c); });
  }

  Kind Read() {
    const wchar_t c = Peek();
    if (IsLineEnd(c)) {
      TakeLineEnd();
      return Kind::kLineEnd;
    }
    if (base::IsLetter(c)) {
      token_.text = TakeWhile(IsWordCharacter);
      return !after_dot_ && IsKeyword(token_.text) ? Kind::kKeyword : Kind::kName;
    }
    if (c == L'[') {
      token_.text = TakeEnclosed(L']');
      return Kind::kName;
    }
    if (std::optional<Variant> literal = ReadLiteral()) {
      token_.literal = std::move(*literal);
      return Kind::kLiteral;
    }
    token_.text = ReadSymbol();
    return Kind::kSymbol;
  }

  std::optional<Variant> ReadLiteral() {
    const wchar_t c = Peek();
    if (c == L'"') return ReadText();
    if (c == L'#') return ReadDate();
    if (base::IsDigit(c) || (c == L'.' && base::IsDigit(Peek(1)))) return ReadDecimal();
    if (c == L'&' && base::Upper(Peek(1)) == L'H') return ReadBits(16);
    if (c == L'&' && base::Upper(Peek(1)) == L'O') return ReadBits(8);
    return std::nullopt;
  }

  TextView TakeEnclosed(wchar_t closing) {
    ++at_;
    const TextView inner = TakeWhile([&](wchar_t c) { return c != closing && !IsLineEnd(c); });
    if (Peek() != closing) Fail(Fault::kUnterminatedText);
    ++at_;
    return inner;
  }

  Variant ReadText() {
    CString text(TakeEnclosed(L'"'));
    while (Peek() == L'"') text.append(1, L'"').append(TakeEnclosed(L'"'));
    return text;
  }

  Variant ReadDate() {
    const auto date = ParseDateLiteral(base::Trim(TakeEnclosed(L'#')));
    if (!date) Fail(Fault::kInvalidNumber);
    return *date;
  }

  Variant ReadDecimal() {
    const std::size_t start = at_;
    TakeWhile([](wchar_t c) { return base::IsDigit(c) || c == L'.'; });
    const std::size_t sign = Peek(1) == L'+' || Peek(1) == L'-' ? 1 : 0;
    if (base::Upper(Peek()) == L'E' && base::IsDigit(Peek(1 + sign))) {
      at_ += 1 + sign;
      TakeWhile(base::IsDigit);
    }
    const TextView text = source_.substr(start, at_ - start);
    if (const auto whole = base::ParseInteger(text); whole && std::in_range<LONG>(*whole)) {
      return std::in_range<SHORT>(*whole) ? Variant(static_cast<SHORT>(*whole))
                                          : Variant(static_cast<LONG>(*whole));
    }
    const std::string digits = base::ToUtf8(text);
    double number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) Fail(Fault::kInvalidNumber);
    return number;
  }

  // Nothing when the ampersand joins texts, as in `a &opis`. The digits may run into an operator, as in
  // `&h01or&h02`.
  std::optional<Variant> ReadBits(int radix) {
    const std::size_t start = at_;
    at_ += 2;
    TextView word = TakeWhile(IsWordCharacter);
    const std::size_t digit_count =
        std::min(word.find_first_not_of(radix == 16 ? L"0123456789ABCDEFabcdef" : L"01234567"), word.size());
    if (digit_count > 0 && digit_count < word.size() && IsKeyword(word.substr(digit_count))) {
      at_ -= word.size() - digit_count;
      word = word.substr(0, digit_count);
    }
    const std::string digits = base::ToUtf8(word);
    std::uint32_t bits = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, radix);
    if (digits.empty() || end != digits.data() + digits.size()) {
      at_ = start;
      return std::nullopt;
    }
    if (error != std::errc()) Fail(Fault::kInvalidNumber);
    // A trailing ampersand keeps four digits from being read as a negative Integer; either way the value
    // is an Integer when it fits one.
    const bool marked_long = Peek() == L'&';
    if (marked_long) ++at_;
    const LONG value = marked_long || !std::in_range<std::uint16_t>(bits) ? static_cast<LONG>(bits)
                                                                          : static_cast<SHORT>(bits);
    return std::in_range<SHORT>(value) ? Variant(static_cast<SHORT>(value)) : Variant(value);
  }

  // A comparison of two characters may be written in either order.
  TextView ReadSymbol() {
    static constexpr std::pair<TextView, TextView> kPairs[] = {
        {L"<=", L"<="}, {L"=<", L"<="}, {L">=", L">="}, {L"=>", L">="}, {L"<>", L"<>"}, {L"><", L"<>"}};
    const TextView pair = source_.substr(at_, 2);
    const auto* found = std::ranges::find(kPairs, pair, &std::pair<TextView, TextView>::first);
    if (found != std::end(kPairs)) {
      at_ += pair.size();
      return found->second;
    }
    if (TextView(L"()+-*/\\^&=<>,.:").find(Peek()) == TextView::npos) Fail(Fault::kInvalidCharacter);
    return source_.substr(at_++, 1);
  }

  TextView source_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::size_t line_start_ = 0;
  // A member may be named like a keyword.
  bool after_dot_ = false;
  Token token_;
};

}  // namespace

std::vector<Token> Tokenize(TextView source) {
  Lexer lexer(source);
  std::vector<Token> tokens;
  do {
    tokens.push_back(lexer.Next());
  } while (tokens.back().kind != Kind::kSourceEnd);
  return tokens;
}

}  // namespace vbscript
