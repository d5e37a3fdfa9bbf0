#pragma once

#include "platform/base/types.h"

// The account's dialog: its pages and their controls.

inline constexpr LONG kPageKontoPodstawowe = 11037;
inline constexpr LONG kControlKontoRozrachunkowe = 2006;
inline constexpr LONG kControlKontoNumer = 2011;
inline constexpr LONG kControlKontoTyp = 13049;

inline constexpr LONG kPageKontoInne = 11038;
inline constexpr LONG kControlKontoWaluta = 3081;

inline constexpr LONG kPageKontoWlasne = 11061;
inline constexpr LONG kControlKontoPolaWlasne = 537;
