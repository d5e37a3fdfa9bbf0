#pragma once

#include "platform/ado/ado.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

// The data objects of a company's first start, which the host supplies. Each but the fiscal year is fetched
// with the id 1: the company, and one row of parameters for each of the others.
inline constexpr CLSID CLSID_KreatorPodmiot = "{FFA85FAB-0647-49EE-969D-EF2E1AA6B60A}";
inline constexpr CLSID CLSID_KreatorRokObrotowy = "{66DDAD66-2DBF-4347-BD04-9A6067C0DA91}";
inline constexpr CLSID CLSID_KreatorRejestry = "{3F8352DE-4673-4CB1-BF05-B8994B8D91FB}";
inline constexpr CLSID CLSID_KreatorParamDziennika = "{4742423E-3759-4F9E-B307-7801B6C6010A}";
inline constexpr CLSID CLSID_KreatorParamAnalityk = "{3B01241B-C2F4-4E18-A2B9-A6E8789015A0}";
inline constexpr CLSID CLSID_KreatorParametry = "{997B80CC-7012-4E73-BC7E-47C52D3EFA9B}";
inline constexpr CLSID CLSID_KreatorParamRozrachunkow = "{EA4BC156-F214-4842-B4E7-B745E81B6C97}";
inline constexpr CLSID CLSID_KreatorSzef = "{6DF2AC9D-32A7-43B4-B155-E7948805F29A}";
inline constexpr CLSID CLSID_KreatorObiektKom = "{58B581AE-931D-40F0-AEA3-98761164D00F}";
inline constexpr CLSID CLSID_KreatorParamFinansowe = "{7336208B-9790-4E89-89FA-8262198A29C1}";

// The parts of the company object, CLSID_KreatorPodmiot. Those after kPartMetodaVat are read when they are
// first asked for.
inline constexpr LONG kPartPodmiot = 0;
inline constexpr LONG kPartAdres = 1;       // the company's seat in adr__Ewid
inline constexpr LONG kPartTelefony = 2;    // the phones of that address
inline constexpr LONG kPartWlasciciel = 3;  // the natural person who signs the tax declarations
inline constexpr LONG kPartMetodaVat = 4;   // vat_MetodaRozl
inline constexpr LONG kPartAdresWlasciciela = 5;
inline constexpr LONG kPartUrzadSkarbowy = 6;
inline constexpr LONG kPartAdresUrzedu = 7;
inline constexpr LONG kPartDeklaracje = 8;   // dekl__Ewid
inline constexpr LONG kPartMetodaVatUe = 9;  // vat_MetodaRozlUE

// Finds the company's main bank account.
inline constexpr CLSID CLSID_RachunekPodmiotu = "{E699B4F3-E42C-4038-A37A-BBA18E5BE3C5}";
struct IRachunekPodmiotu : com::Interface<"{7C6AD316-E048-4C3E-923F-73DF01D3A19E}"> {
  // The id of the main account in rb__RachBankowy, or 0 when the company has none.
  virtual HRESULT PodajIdRachunkuPodstawowego(_Connection* connection, LONG* id) = 0;
};
