#pragma once

#include <utility>

#include "platform/vbscript/syntax/tree.h"

namespace vbscript {

struct Variable {
  enum class Kind { kPlain, kFixedArray, kConstant };

  // Throws ScriptError for an array that is too large.
  static Variable Declare(const Declaration& declaration);

  // A reference in a ByRef parameter.
  Variant value;
  Kind kind = Kind::kPlain;
};

// Releases the old value only when the new one is in place: an object's end may call back into the script.
inline void Overwrite(Variant& place, Variant value) { std::swap(place, value); }

}  // namespace vbscript
