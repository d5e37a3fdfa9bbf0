#include "platform/ado/recordset/scanner.h"

#include "platform/ado/enums.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/com/error.h"

namespace ado {
namespace {

constexpr TextView kBlanks = L" \t\r\n";
constexpr TextView kWordEnds = L" \t\r\n=<>(),'[";

}  // namespace

bool Scanner::TakeSymbol(TextView symbol) {
  SkipBlanks();
  if (!rest_.starts_with(symbol)) return false;
  rest_.remove_prefix(symbol.size());
  return true;
}

bool Scanner::TakeKeyword(TextView keyword) {
  if (!base::EqualsNoCase(NextWord(), keyword)) return false;
  rest_.remove_prefix(keyword.size());
  return true;
}

std::optional<CString> Scanner::TakeDelimited(wchar_t open, wchar_t close) {
  if (!TakeSymbol({&open, 1})) return std::nullopt;
  CString content;
  while (true) {
    const std::size_t end = rest_.find(close);
    if (end == TextView::npos) Fail();
    content += rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    if (!rest_.starts_with(close)) return content;
    content += close;
    rest_.remove_prefix(1);
  }
}

CString Scanner::ReadWord() {
  const TextView word = NextWord();
  if (word.empty()) Fail();
  rest_.remove_prefix(word.size());
  return CString(word);
}

CString Scanner::ReadName() {
  std::optional<CString> bracketed = TakeDelimited(L'[', L']');
  return bracketed ? std::move(*bracketed) : ReadWord();
}

void Scanner::ExpectEnd() {
  SkipBlanks();
  if (!rest_.empty()) Fail();
}

void Scanner::Fail() const {
  throw _com_error(adErrInvalidArgument, base::Format(L"Nieprawidłowe kryterium „%ls” (znak %ld).", text_,
                                                      text_.size() - rest_.size() + 1));
}

void Scanner::SkipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(kBlanks), rest_.size())); }

TextView Scanner::NextWord() {
  SkipBlanks();
  return rest_.substr(0, rest_.find_first_of(kWordEnds));
}

}  // namespace ado
