#pragma once

#include "platform/base/types.h"

// A set of account groups. Bit k stands for the accounts whose number begins with the digit k; higher bits
// are ignored.
enum tagPKGrupa : LONG {
  pkg0 = 1,
  pkg1 = 2,
  pkg2 = 4,
  pkg3 = 8,
  pkg4 = 16,
  pkg5 = 32,
  pkg6 = 64,
  pkg7 = 128,
  pkg8 = 256,
};
using PKGrupa = tagPKGrupa;

constexpr PKGrupa operator|(PKGrupa a, PKGrupa b) { return static_cast<PKGrupa>(LONG{a} | LONG{b}); }

inline constexpr PKGrupa kAllAccountGroups = pkg0 | pkg1 | pkg2 | pkg3 | pkg4 | pkg5 | pkg6 | pkg7 | pkg8;
