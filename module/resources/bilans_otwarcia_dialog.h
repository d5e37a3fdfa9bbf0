#pragma once

#include "platform/base/types.h"

// The opening balance's windows.

// The editor.
inline constexpr LONG kDialogBilansOtwarcia = 2042;
inline constexpr LONG kControlBilansOtwarciaTytul = 2000;
inline constexpr LONG kControlBilansOtwarciaSiatka = 2021;
inline constexpr LONG kLinkWczytajWszystkieKonta = 16606;
inline constexpr LONG kLinkUsunWszystkieZapisy = 16612;
// Commands of the editor and of its grid's context menu.
inline constexpr UINT kCmdRozrachunkiPozycji = 16613;
inline constexpr UINT kCmdKwotaWWalucie = 17626;
inline constexpr UINT kCmdUsunZapisyKonta = 17640;
// The grid tells the editor that it changed the balance.
inline constexpr UINT kMsgZmianaPozycjiBO = 0x8028;

// The amount of a position.
inline constexpr LONG kDialogKwotaBO = 2072;
inline constexpr LONG kControlKwotaPln = 2075;
inline constexpr LONG kControlWalutaPozycji = 2076;
inline constexpr LONG kControlKwotaWWalucie = 2077;
inline constexpr LONG kLinkHistoriaWplywow = 2120;

// The batches of a currency position, and one batch.
inline constexpr LONG kDialogDostawyBO = 2032;
inline constexpr LONG kControlDostawyNaglowek = 2015;
inline constexpr LONG kControlDostawySiatka = 2021;
inline constexpr LONG kLinkDodajDostawe = 2113;
inline constexpr LONG kLinkPoprawDostawe = 2114;
inline constexpr LONG kLinkUsunDostawe = 2115;
inline constexpr LONG kButtonDostawaWGore = 2116;
inline constexpr LONG kButtonDostawaWDol = 2117;
inline constexpr UINT kCmdDostawaWGore = 17645;
inline constexpr UINT kCmdDostawaWDol = 17646;
inline constexpr LONG kDialogDostawaBO = 2033;
inline constexpr LONG kControlDokumentDostawy = 1002;
inline constexpr LONG kControlKwotaDostawy = 6123;
inline constexpr LONG kControlJednostkiDostawy = 6179;
inline constexpr LONG kControlKursDostawy = 6221;

// The change log and the details of one change.
inline constexpr LONG kDialogHistoriaBO = 11059;
inline constexpr LONG kDialogHistoriaSzczegolyBO = 11060;
inline constexpr LONG kControlTypZmianyBO = 4014;
inline constexpr LONG kLinkSzczegolyZmianyBO = 2136;
inline constexpr LONG kControlHistoriaSiatka = 2021;
