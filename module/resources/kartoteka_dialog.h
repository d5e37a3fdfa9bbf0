#pragma once

#include "platform/base/types.h"

// The dialog of a registry, whatever its kind.
inline constexpr LONG kPageKartoteka = 11076;
inline constexpr LONG kControlKartotekaNazwa = 4101;
inline constexpr LONG kControlKartotekaDlugosc = 4102;
inline constexpr LONG kControlKartotekaZrodlo = 4103;
// The values of kw_Filtr1 to kw_Filtr3.
inline constexpr LONG kControlKartotekaFiltry[] = {4104, 4105, 4106};
inline constexpr LONG kControlKartotekaFiltrSql = 4107;
inline constexpr LONG kControlKartotekaFiltrujSql = 4108;
inline constexpr LONG kControlKartotekaEtykietyFiltrow[] = {4121, 4122, 4123};

// The dialog of an own registry's element.
inline constexpr LONG kPageKartotekaElement = 11077;
inline constexpr LONG kControlElementNazwa = 4111;
inline constexpr LONG kControlElementAnalityka = 4112;
