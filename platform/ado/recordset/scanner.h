#pragma once

#include <optional>

#include "platform/base/types.h"

namespace ado {

// Reads the pieces of a criteria or sort text, skipping the blanks between them. Whatever is malformed
// raises adErrInvalidArgument.
class Scanner {
 public:
  explicit Scanner(TextView text) : text_(text), rest_(text) {}

  // These consume what they look for, if it comes next. Keywords ignore case.
  bool TakeSymbol(TextView symbol);
  bool TakeKeyword(TextView keyword);
  // The text between two delimiters; a doubled closing one stands for itself.
  std::optional<CString> TakeDelimited(wchar_t open, wchar_t close);

  // Everything up to a blank, an operator, a parenthesis or a comma.
  CString ReadWord();
  // A word, or anything in brackets.
  CString ReadName();
  void ExpectEnd();

  [[noreturn]] void Fail() const;

 private:
  void SkipBlanks();
  TextView NextWord();

  TextView text_;
  TextView rest_;
};

}  // namespace ado
