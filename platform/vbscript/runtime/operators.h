#pragma once

#include "platform/vbscript/syntax/tree.h"

// Objects stand for their default members, except around Is. Null spreads to the result.
namespace vbscript {

Variant Negate(const Variant& operand);
Variant Not(const Variant& operand);

// Which operands were written as literals. A text and a number are compared in the type of the literal,
// except that a boolean never reads a text: it is compared as its own text with a literal text. Otherwise
// every number is less than every text.
struct Literals {
  bool left = false;
  bool right = false;
};

Variant Apply(Operator op, Variant left, Variant right, Literals literals = {});

}  // namespace vbscript
