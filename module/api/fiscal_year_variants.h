#pragma once

#include "platform/base/types.h"

// The default variants of a fiscal year's reports: robr_WariantRZS, the profit and loss account, and
// robr_WariantPP, the cash flow statement.
inline constexpr LONG kWariantRzsKalkulacyjny = 31;
inline constexpr LONG kWariantRzsPorownawczy = 32;
inline constexpr LONG kWariantRzsMikro = 33;
inline constexpr LONG kWariantPpBezposredni = 41;
inline constexpr LONG kWariantPpPosredni = 42;
