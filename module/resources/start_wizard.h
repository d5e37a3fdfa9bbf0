#pragma once

#include "platform/base/types.h"

// The first start of a company: the sheet and its controls, and the pages that the sheet itself brings. The
// other pages keep their ids beside them, under module/startwizard/pages.

inline constexpr UINT kDialogKreator = 130;
inline constexpr UINT kControlKreatorStrony = 2351;  // where the pages stand
inline constexpr UINT kControlKreatorTytuly = 1010;  // the titles of the pages, on the left
inline constexpr UINT kControlKreatorPomoc = 9;

// The summary page, whose list also shows the run of the set-up.
inline constexpr UINT kDialogPodsumowanie = 138;
inline constexpr UINT kControlPodsumowanieLista = 4001;
inline constexpr UINT kControlPodsumowanieStatus = 4002;
inline constexpr UINT kControlPodsumowaniePostep = 4003;
inline constexpr UINT kControlPodsumowanieNaglowek = 1006;

// The payment cards page.
inline constexpr UINT kControlKartaWlaczona = 4011;
inline constexpr UINT kControlKartaCentrum = 1080;
inline constexpr UINT kControlKartaCentrumEtykieta = 1088;

// The warning before the first start.
inline constexpr UINT kDialogOstrzezenie = 11063;
inline constexpr UINT kControlOstrzezenieTekst = 1001;
// A second of its countdown has passed.
inline constexpr UINT kMsgOdliczanie = 0x0113;
