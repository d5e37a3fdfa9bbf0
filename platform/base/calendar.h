#pragma once

#include "platform/base/types.h"

namespace base {

inline constexpr int kMonthsInYear = 12;
inline constexpr int kDaysInWeek = 7;

// In Polish, from January on.
inline constexpr TextView kMonthNames[kMonthsInYear] = {
    L"styczeń", L"luty",     L"marzec",   L"kwiecień",    L"maj",      L"czerwiec",
    L"lipiec",  L"sierpień", L"wrzesień", L"październik", L"listopad", L"grudzień"};

// From Monday on, as DateTime::Weekday counts.
inline constexpr TextView kDayNames[kDaysInWeek] = {L"poniedziałek", L"wtorek", L"środa",    L"czwartek",
                                                    L"piątek",       L"sobota", L"niedziela"};

}  // namespace base
