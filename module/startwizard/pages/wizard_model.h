#pragma once

#include "platform/ado/ado.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/interfaces/item.h"

// What the pages of a company's first start work on: the recordsets of the sheet's data objects and the
// choices that the sheet keeps for the apply step and for the pages' ways forward and back. The pages write
// only here; nothing reaches the database before the apply step.
class CWizardModel {
 public:
  virtual ~CWizardModel() = default;

  // The company's connection and the host's instance.
  virtual _Connection* Connection() = 0;
  virtual IFlgInstance* Instance() = 0;
  virtual IFlgDataFactory* DataFactory() = 0;

  // The rows of the data objects, each made on its first use. A failure to make one is raised.
  virtual _Recordset* Podmiot() = 0;            // pd__Podmiot
  virtual _Recordset* Adres() = 0;              // the company's adr__Ewid
  virtual _Recordset* ObiektKom() = 0;          // kom_Symbol
  virtual _Recordset* Szef() = 0;               // the main user's pd_Uzytkownik
  virtual _Recordset* ParamRozrachunkow() = 0;  // dkrp_ columns
  virtual _Recordset* Parametry() = 0;          // kvop_ columns
  // The company's phones, read anew from its object, and the object itself, which the phone component
  // changes.
  virtual _RecordsetPtr Telefony() = 0;
  virtual com::Ptr<IUnknown> PodmiotObiekt() = 0;
  // The company's methods of settling VAT and VAT-UE, read anew from its object.
  virtual _RecordsetPtr MetodaVat() = 0;
  virtual _RecordsetPtr MetodaVatUe() = 0;
  // The row of the company's main bank account, opened for editing; null when the company has none. Once it
  // is in use, its number and currency stay.
  virtual _Recordset* RachunekBankowy() = 0;
  virtual bool RachunekWUzyciu() = 0;
  virtual _Recordset* RokObrotowy() = 0;  // the new year's robr_ columns
  // Checks the new year as it stands in its row: S_OK, or the failure, with what is wrong in `opis`.
  virtual HRESULT ValidateRokObrotowy(CString* opis) = 0;

  // Whether the company has no payment form of the card type; asked of the database once.
  virtual bool BrakKartyPlatniczej() = 0;
  // Whether an outside component took the numbering of documents over.
  virtual bool KomponentNumeracji() = 0;

  // The choices, by reference to the sheet's members.
  virtual LONG& FormaKsiegowosci() = 0;  // the item of the form's list; 0 none
  virtual LONG& ZrodloPlanuKont() = 0;   // 0 a new template chart, 1 a copy of another company's, 2 none
  virtual LONG& ZespolyKont() = 0;       // the groups of a new chart, bit n for group n
  virtual LONG& Sprawozdania() = 0;      // the report definitions to make or copy: 0x1 balance sheet, 0x2
                                         // profit and loss, 0x4 cash flow, 0x8 PIT-5 / CIT-2
  // The company database and the year in it whose chart is copied, and whether its registry and settlement
  // accounts go with it.
  virtual CString& BazaZrodlowa() = 0;
  virtual LONG& IdRokuZrodlowego() = 0;  // kBrakRoku for none
  virtual bool& PrzeniesKKart() = 0;
  virtual bool& PrzeniesKRozr() = 0;
  // How entries and their items are numbered in the journals.
  virtual LONG& NumerLp() = 0;
  virtual LONG& NumerPozycji() = 0;

  // The analytic numbers of contractors: 0 separate for customers and suppliers, 1 one for both; and whether
  // that may still change. These raise their failures.
  virtual LONG TrybAnalityk() = 0;
  virtual void UstawTrybAnalityk(LONG tryb) = 0;
  virtual bool MoznaZmienicTrybAnalityk() = 0;

  // The statement of the numbering of documents that the apply step runs.
  virtual CString& SqlNumeracji() = 0;
  // Leaves the short text of a choice for the summary, under one of the names of `summary` below.
  virtual void UstawOpis(TextView name, TextView text) = 0;

  // The class of the accounting registers' data object, which the register page adds, changes and deletes.
  virtual CLSID KlasaRejestru() = 0;

  static constexpr LONG kBrakRoku = static_cast<LONG>(0x80000000);
};

// Validates the data object: S_OK, or the failure with the texts of its field errors, one a line, or else
// the text of the failure.
HRESULT ValidateItem(IFlgItem* item, CString* opis);

// The names under which the pages leave their choices for the summary.
namespace summary {
inline constexpr TextView kGmina = L"Gmina";
inline constexpr TextView kWojewodztwo = L"Wojewodztwo";
inline constexpr TextView kPanstwo = L"Panstwo";
inline constexpr TextView kSposobGenerowania = L"SposobGenerowania";
inline constexpr TextView kAnalitykaKontrahentow = L"AnalitykaKontrahentow";
inline constexpr TextView kBlokowanieRozrachunkow = L"BlokowanieRozrachunkow";
inline constexpr TextView kAutoRozrachunki = L"AutoRozrachunki";
inline constexpr TextView kAutoNumer = L"AutoNumer";
inline constexpr TextView kTerminPlatnosci = L"TerminPlatnosci";
inline constexpr TextView kAutoRozliczanie = L"AutoRozliczanie";
inline constexpr TextView kKontrolaKreguKosztow = L"KontrolaKreguKosztow";
inline constexpr TextView kOstatniKurs = L"OstatniKurs";
inline constexpr TextView kOkresSprawozdawczy = L"OkresSprawozdawczy";
inline constexpr TextView kFormatNumeracji = L"FormatNumeracji";
inline constexpr TextView kLukiNumeracji = L"LukiNumeracji";
}  // namespace summary
