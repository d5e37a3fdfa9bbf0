#pragma once

#include "platform/base/types.h"

// Object types: `obtype` in the lock table.
inline constexpr LONG kObjectNone = -1;  // never locked
inline constexpr LONG kObjectRokObrotowy = 401;
inline constexpr LONG kObjectKonto = 403;
inline constexpr LONG kObjectKartoteka = 404;
inline constexpr LONG kObjectBilansOtwarcia = 411;
inline constexpr LONG kObjectKartotekaElement = 413;
inline constexpr LONG kObjectKontaSpecjalne = 414;
inline constexpr LONG kObjectKontaSyntetyczne = 442;

// The elements of the host's source kinds.
inline constexpr LONG kObjectSrodekTrwaly = 60;
inline constexpr LONG kObjectMpk = 70;
inline constexpr LONG kObjectWspolnik = 72;
inline constexpr LONG kObjectPojazd = 76;
inline constexpr LONG kObjectPracownik = 101;
inline constexpr LONG kObjectKontrahent = 151;
inline constexpr LONG kObjectKasa = 155;
inline constexpr LONG kObjectGrupaTowarowa = 160;
inline constexpr LONG kObjectMagazyn = 173;
inline constexpr LONG kObjectInstytucja = 193;
inline constexpr LONG kObjectRachunekBankowy = 210;
inline constexpr LONG kObjectZlecenie = 251;
inline constexpr LONG kObjectKosztMiedzyokresowy = 434;

// The product family's type numbers, under which own fields, attributes, scripts and the audit log know
// an object.
inline constexpr LONG kQxTypeKontrahent = -12;
inline constexpr LONG kQxTypeTowar = -14;
inline constexpr LONG kQxTypeKonto = -138;

// Flag groups: `flg_IdGrupy`.
inline constexpr LONG kFlagGroupKonta = 25;
inline constexpr LONG kFlagGroupKartoteki = 26;
