#pragma once

#include "platform/base/types.h"

// The opening balance's windows.

inline constexpr LONG kDialogBilansOtwarcia = 2042;
inline constexpr LONG kControlBilansOtwarciaSiatka = 2021;

inline constexpr LONG kDialogHistoriaBO = 11059;
