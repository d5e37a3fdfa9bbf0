#pragma once

#include "platform/ado/ado.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

// The service of the first start of a company; see IFlgWizard.
inline constexpr CLSID CLSID_CoKvoStartWizard = "{6917B56D-1DB1-464A-A583-52DF920E4F29}";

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

// The objects of the settlement of receivables by card: the centre, a contractor, and the payment form.
inline constexpr CLSID CLSID_KreatorKontrahent = "{7F2444E0-67EC-482E-A4A7-EA57886AE9DC}";
inline constexpr CLSID CLSID_KreatorFormaPlatnosci = "{AB613A85-D79F-45FF-BDE4-C8441ACE6D5A}";

// The fiscal year that the first start makes is the company's first.
struct IPierwszyRokObrotowy : com::Interface<"{2850B08C-FA34-40F3-B1F8-E92A0B6C3CB4}"> {
  // With 1 the year refuses to be saved beside another one; with 0 it is an ordinary year again.
  virtual HRESULT UstawPierwszyRok(LONG first) = 0;
};

// Places the accounts of a new year's chart in the report definitions of the year.
inline constexpr CLSID CLSID_UmiejscowienieKont = "{C90E1094-5225-4245-AB65-F9155252C1A2}";
struct IUmiejscowienieKont : com::Interface<"{2A18B750-3507-4893-A42C-0900F23C9B25}"> {
  // `reports` holds a bit for each definition: 0x1 the balance sheet, 0x2 the profit and loss account, 0x4
  // the cash flow statement, 0x8 the declaration PIT-5 / CIT-2.
  virtual HRESULT Umiejscow(IUnknown* instance, LONG year_id, LONG reports) = 0;
  // As the accounts of the source year, read over `source`, are placed.
  virtual HRESULT UmiejscowNaPodstawie(IUnknown* instance, _Connection* source, LONG source_year_id,
                                       LONG year_id, LONG reports) = 0;
};

// Told by the first start that it has been carried out.
inline constexpr CLSID CLSID_TowarzyszKreatora = "{0FE32401-3B24-4587-B275-B239256034A2}";
struct ITowarzyszKreatora : com::Interface<"{D15E78A1-D9C1-4C93-A1E9-F360D4FEF51C}"> {
  // `session` is the host's IFlgSessionInfo.
  virtual HRESULT KreatorZakonczony(IUnknown* session) = 0;
};
