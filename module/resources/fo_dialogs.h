#pragma once

#include "platform/base/types.h"

// The tabs of user-defined objects and the small dialogs of their fields.

inline constexpr LONG kPageFoTab = 30301;
inline constexpr LONG kDialogFoField = 30302;

// A tab's field dialogs are its children under these ids, the first field's being the first.
inline constexpr LONG kControlFoFirstField = 1000;

// Within one field dialog.
inline constexpr LONG kControlFoValue = 1387;
inline constexpr LONG kControlFoLabel = 1388;
inline constexpr LONG kControlFoDictionaryAdd = 1411;

inline constexpr LONG kDialogFoNewEntry = 30303;
// The number dialog's choice of how a new object gets its number, under the id that the other dialogs give
// their label, and its label.
inline constexpr LONG kControlFoNumberMethod = 1388;
inline constexpr LONG kControlFoNumberLabel = 1389;

// The form of one position of a grid of positions.
inline constexpr LONG kDialogFoPosition = 30304;

// The grid of positions and its buttons.
inline constexpr LONG kControlFoAddPosition = 1410;
inline constexpr LONG kControlFoEditPosition = 1405;
inline constexpr LONG kControlFoDeletePosition = 1406;

// The editor of one own field's value.
inline constexpr LONG kDialogPoleWlasne = 30305;
