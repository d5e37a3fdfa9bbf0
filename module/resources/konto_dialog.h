#pragma once

#include "platform/base/types.h"

// The account's dialog: its pages and their controls.

inline constexpr LONG kDialogKonto = 11036;

inline constexpr LONG kPageKontoPodstawowe = 11037;
inline constexpr LONG kControlKontoRozrachunkowe = 2006;
inline constexpr LONG kControlKontoNumer = 2011;
inline constexpr LONG kControlKontoTyp = 13049;
inline constexpr LONG kControlKontoNadrzedne = 2009;
inline constexpr LONG kControlKontoNazwa = 2012;
inline constexpr LONG kControlKontoOpis = 2013;
inline constexpr LONG kControlKontoStawkaVAT = 2014;

inline constexpr LONG kPageKontoInne = 11038;
inline constexpr LONG kControlKontoWaluta = 3081;
inline constexpr LONG kControlKontoNazwaObca1 = 3077;
inline constexpr LONG kControlKontoNazwaObca2 = 3078;
inline constexpr LONG kControlKontoWalutowe = 3080;
inline constexpr LONG kControlKontoPodlegaWycenie = 3082;
inline constexpr LONG kControlKontoKategoria = 3083;
inline constexpr LONG kControlKontoKategoriaWymagana = 3084;

inline constexpr LONG kPageKontoWlasne = 11061;
inline constexpr LONG kControlKontoPolaWlasne = 537;
