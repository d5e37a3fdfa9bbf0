#pragma once

#include "platform/base/types.h"

// The account's informer: its pages and their controls.

inline constexpr UINT kDialogInformator = 11070;
inline constexpr UINT kControlInformatorKonto = 2100;
inline constexpr UINT kControlInformatorOpis = 2101;
inline constexpr UINT kControlInformatorPopraw = 2102;
// The list that each page has.
inline constexpr UINT kControlInformatorGrid = 2110;

inline constexpr UINT kPageInformatorZapisy = 11071;
inline constexpr UINT kControlInformatorOd = 2111;
inline constexpr UINT kControlInformatorDo = 2112;

inline constexpr UINT kPageInformatorOkresy = 11072;

inline constexpr UINT kPageInformatorSaldo = 11073;
inline constexpr UINT kControlInformatorNaDzien = 2113;

inline constexpr UINT kPageInformatorWykorzystanie = 11074;
