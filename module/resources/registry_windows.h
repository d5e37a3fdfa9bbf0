#pragma once

#include <array>

#include "platform/base/types.h"
#include "platform/tessaran/service_commands.h"

// The windows that list and link registries: their templates, controls and commands.

inline constexpr UINT kCmdDodajZwykla = kCmdAdd + 1;
inline constexpr UINT kCmdDodajFiltrowana = kCmdAdd + 2;
inline constexpr UINT kCmdOdblokujKartoteke = 16601;
inline constexpr UINT kCmdZablokujKartoteke = 16609;
inline constexpr UINT kCmdElementyKartoteki = 17621;
inline constexpr UINT kCmdNumerujZaznaczone = 17622;
inline constexpr UINT kCmdNumerujWszystkie = 17623;

// The list and the look-up.
inline constexpr UINT kDialogKartotekiTitle = 2004;
inline constexpr UINT kDialogKartotekiFilter = 2005;
inline constexpr UINT kDialogKartotekiLookup = 11054;
inline constexpr UINT kControlKartotekiGrid = 2021;
inline constexpr UINT kControlKartotekiDodaj = 2052;
inline constexpr UINT kControlKartotekiTyp = 13049;
inline constexpr UINT kControlKartotekiFlaga = 13052;

// The elements of a registry.
inline constexpr UINT kDialogKartotekaElementy = 11053;
inline constexpr UINT kControlElementyGrid = 2021;
inline constexpr UINT kControlElementyNumeruj = 2053;
inline constexpr UINT kControlElementyLiczba = 2054;
inline constexpr UINT kControlElementyPokazuj = 13049;

// The two dialogs with a line for each level of a link.
inline constexpr UINT kDialogPodlaczKartoteki = 11055;
inline constexpr UINT kDialogKartotekiKonta = 11056;
inline constexpr UINT kControlPoziomyNumerKonta = 1002;
inline constexpr UINT kControlPoziomyNoweKonta = 2127;
inline constexpr UINT kControlPoziomyRozrachunkowe = 4004;

struct LevelControls {
  UINT label;
  UINT combo;
  UINT edit;
};
inline constexpr std::array<LevelControls, 5> kLevelControls{
    {{2128, 4019, 4014}, {2129, 4020, 4015}, {2130, 4021, 4016}, {2131, 4022, 4017}, {2132, 4023, 4018}}};

// Giving an element its analytic number.
inline constexpr UINT kDialogNadawanieAnalityki = 11057;
inline constexpr UINT kControlNadawanieKonto = 1002;
inline constexpr UINT kControlNadawanieObiekt = 1003;
inline constexpr UINT kControlNadawanieStan = 1004;
inline constexpr UINT kControlNadawanieNumer = 2011;
inline constexpr UINT kControlNadawanieGrid = 2021;
inline constexpr UINT kCmdNadawanieRaport = 17624;
