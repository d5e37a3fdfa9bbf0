#pragma once

#include "platform/base/types.h"

// The wizard that carries the previous year's closing balance into the opening balance: its sheet, its pages
// by their template ids, their controls and commands.

inline constexpr UINT kDialogPrzenoszenieBO = 11048;
inline constexpr UINT kDialogPrzenoszenieBOKonta = 11052;
inline constexpr UINT kDialogPrzenoszenieBOAnaliza = 3106;
inline constexpr UINT kDialogPrzenoszenieBOBledneDane = 11049;
inline constexpr UINT kDialogPrzenoszenieBOPostep = 11050;
inline constexpr UINT kDialogPrzenoszenieBORaport = 11051;

// Shared by the pages that have them.
inline constexpr UINT kControlPrzenoszenieSiatka = 2021;
inline constexpr UINT kControlPrzenoszenieOpcja = 4004;

// The accounts page.
inline constexpr UINT kControlKontaWstep = 2101;
inline constexpr UINT kControlKontaOpis = 2102;
inline constexpr UINT kCmdZaznaczWszystkie = 2104;
inline constexpr UINT kCmdOdznaczWszystkie = 2105;

// The analysis page.
inline constexpr UINT kControlAnalizaZgodnosc = 2105;
inline constexpr UINT kControlAnalizaPowiazania = 2106;
inline constexpr UINT kControlAnalizaOpis = 4002;
inline constexpr UINT kControlAnalizaReguly = 2099;

// The problems page. Its commands are also its links.
inline constexpr UINT kCmdPowiazaniaWszystkich = 2104;
inline constexpr UINT kCmdPrzyczynyWszystkich = 2105;
inline constexpr UINT kCmdPowiazaniaKonta = 17637;
inline constexpr UINT kCmdPrzyczynyKonta = 17638;
inline constexpr UINT kControlBledneWydruk = 2100;
inline constexpr UINT kControlBledneKontynuacja = 4014;

// The progress page.
inline constexpr UINT kControlPostepPodsumowanie = 1002;
inline constexpr UINT kControlPostepStatus = 2092;
inline constexpr UINT kControlPostepPasek = 2041;

// The report page.
inline constexpr UINT kControlRaportPoprawne = 4005;
inline constexpr UINT kControlRaportOstrzezenie = 4006;
inline constexpr UINT kControlRaportBlad = 4007;
inline constexpr UINT kControlRaportNieprzeniesione = 4008;
inline constexpr UINT kControlRaportDrukuj = 2096;
inline constexpr UINT kControlRaportTytul = 2094;
inline constexpr UINT kControlRaportPodtytul = 2095;
