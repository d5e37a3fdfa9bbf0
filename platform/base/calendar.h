#pragma once

#include "platform/base/types.h"

namespace base {

inline constexpr int kMonthsInYear = 12;

// In Polish, from January on.
inline constexpr TextView kMonthNames[kMonthsInYear] = {
    L"styczeń", L"luty",     L"marzec",   L"kwiecień",    L"maj",      L"czerwiec",
    L"lipiec",  L"sierpień", L"wrzesień", L"październik", L"listopad", L"grudzień"};

}  // namespace base
