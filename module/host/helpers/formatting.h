#pragma once

#include "platform/base/money.h"

// Red in the lowest byte, then green and blue.
using COLORREF = std::uint32_t;

// An amount as the user sees it.
CString KwotaNaTekst(base::Money amount, int decimals = 2, TextView currency = {});

// 0 per cent gives the first colour, 100 the second.
COLORREF BlendRGB(COLORREF first, COLORREF second, int percent);
