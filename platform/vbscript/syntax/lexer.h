#pragma once

#include <vector>

#include "platform/com/variant.h"
#include "platform/vbscript/errors.h"

namespace vbscript {

struct Token {
  enum class Kind { kName, kKeyword, kSymbol, kLiteral, kLineEnd, kSourceEnd };

  Kind kind = Kind::kSourceEnd;
  // A name, keyword or symbol as written.
  CString text;
  Variant literal;
  Position position;
  bool follows_blank = false;
};

// Drops comments and line continuations. The last token is kSourceEnd. Throws ScriptError.
std::vector<Token> Tokenize(TextView source);

}  // namespace vbscript
