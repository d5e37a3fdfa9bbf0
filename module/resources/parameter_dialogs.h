#pragma once

#include "platform/base/types.h"

// The sheet of a year's parameters: its pages and their controls.

inline constexpr LONG kPageKontaSpecjalne = 11040;
inline constexpr LONG kControlRozliczanieKosztow = 1002;
inline constexpr LONG kControlRozliczeniaMOkrKosztow = 1003;
inline constexpr LONG kControlRozrachDostDet = 1004;
inline constexpr LONG kControlRozrachOdbDet = 1005;
inline constexpr LONG kControlDodatnichRoznicKurs = 1006;
inline constexpr LONG kControlUjemnychRoznicKurs = 1007;
inline constexpr LONG kControlPrzychPrzyszlychOkr = 1008;
inline constexpr LONG kControlKorektaZaokraglen = 1009;
inline constexpr LONG kControlNiezrealizowanychDRoznicKurs = 1010;
inline constexpr LONG kControlNiezrealizowanychURoznicKurs = 1011;
inline constexpr LONG kControlKosztyDRoznicKurs = 1012;
inline constexpr LONG kControlKosztyURoznicKurs = 1013;
inline constexpr LONG kControlNiezrDodatnichRoznicKursFin = 1014;
inline constexpr LONG kControlNiezrUjemnychRoznicKursFin = 1015;
inline constexpr LONG kControlZrealDodatnichRoznicKursFin = 1016;
inline constexpr LONG kControlZrealUjemnychRoznicKursFin = 1017;

inline constexpr LONG kPageParametryKartoteki = 11043;
// The suppliers' naming method. Those of the other source kinds take the following ids.
inline constexpr LONG kControlSposobyNazywania = 2080;

inline constexpr LONG kDialogBorvalinParam = 11039;

// The classification of synthetic accounts.
inline constexpr LONG kDialogKlasyfikacjaKont = 11063;
inline constexpr LONG kControlKlasyfikacja = 2100;
