#pragma once

#include "module/api/openingbalance/bilans_otwarcia.h"
#include "platform/ado/ado.h"
#include "platform/tessaran/interfaces/instance.h"

// What the opening balance asks of the host's components.

// The fiscal year as the family's programs fetch it by its id (IFlgItem::Fetch), with IRokObrotowyInfo.
inline constexpr CLSID CLSID_RokObrotowyInfo = "{66DDAD66-2DBF-4347-BD04-9A6067C0DA91}";

// Other programs reach the year's first day in the third place after IUnknown's.
struct IRokObrotowyInfo : com::Interface<"{73744FA5-126F-41A0-95C5-A763F405A8F8}"> {
  virtual HRESULT get_Symbol(CString* symbol) = 0;
  virtual HRESULT get_Zamkniety(bool* closed) = 0;
  virtual HRESULT get_DataOd(base::DateTime* first_day) = 0;
  virtual HRESULT get_DataDo(base::DateTime* last_day) = 0;
};

// The settlement documents of an opening balance: the finance documents (nz__Finanse) that its positions on
// settlement accounts stand behind. The balance makes one and binds it to its year; until then the other
// members answer E_UNEXPECTED. Changes stay with the component until the balance saves them, inside its
// own transaction. `side` is kStronaWn or kStronaMa; a document is named by its nzf_Id, and one that is not
// in the balance is refused with kErrDokumentNieWBilansie.
inline constexpr CLSID CLSID_RozrachunkiBO = "{05191563-3238-43BC-8841-FC1A551AAF22}";

// The computed "Status" of a document in the component's recordset. Detached and removed documents stay in
// it, hidden from the scripts, until the balance is saved.
enum StatusDokumentuBO : LONG {
  kDokumentZapisany = 0,
  kDokumentNowy = 1,
  kDokumentZmieniony = 2,
  kDokumentDolaczony = 3,
  kDokumentOdlaczony = 4,
  kDokumentUsuniety = 5,
};

// When IRozrachunkiBO::Zapisz is called: before the balance writes its rows, and after.
inline constexpr LONG kPrzedZapisemBO = 1;
inline constexpr LONG kPoZapisieBO = 2;

struct IRozrachunkiBO : com::Interface<"{40177161-943F-4EF6-B9B6-80813A9B430A}"> {
  // Before: refuses with kErrDokumentyBezPozycji documents of an account and side that has no position.
  // After: writes the documents and links them to the positions, which then have their ids. The changes
  // count as saved once the balance has committed.
  virtual HRESULT Zapisz(_Recordset* positions, IBilansOtwarcia* balance, LONG phase) = 0;
  // The balance has been locked for editing: without changes of its own the component reads the
  // documents again, as another workstation may have saved them meanwhile.
  virtual HRESULT RozpocznijEdycje() = 0;
  // Binds the component to the balance of the year and reads its documents; what was not saved is dropped.
  virtual HRESULT Inicjuj(IFlgInstance* instance, LONG year_id) = 0;

  // For the transfer of the closing balance: the documents of the account in the previous year that were
  // still open at its end, which it attaches to the account in this balance, each for its open value. They
  // go on the side given, or where `side` is Null each on the side of its posting. `excluded` may name
  // documents in a column nzf_Id, which are left where they are. Answers the PLN balances of the two sides
  // and whether any document went to each.
  virtual HRESULT PrzeniesRozrachunki(LONG previous_year_id, const Variant& side, base::DateTime year_end,
                                      TextView account, _Recordset* excluded, base::Money* debit,
                                      base::Money* credit, bool* has_debit, bool* has_credit) = 0;
  // After each account that the transfer has posted: what the last PrzeniesRozrachunki attached and the
  // balance has not saved since is dropped, so that a failed account leaves nothing for the next save.
  virtual HRESULT PoPrzeniesieniuKonta() = 0;

  virtual HRESULT MaDokumenty(TextView account, LONG side, bool* has_documents) = 0;
  // The last check before the balance is saved; the refusal's text names the document.
  virtual HRESULT Sprawdz() = 0;

  // The component's own recordset of the documents: the columns of nz__Finanse with "Konto", "Strona",
  // "WartoscBilansowa" (what the document counts in the balance, in its currency), "PomniejszaSume" (it
  // lowers its side's sum) and "Status". Scripts write its columns and then call Zmieniony or Przelicz.
  virtual HRESULT PodajDokumenty(_RecordsetPtr* documents) = 0;
  // S_OK when the document may be changed, or removed; else S_FALSE. Only those made in an opening balance,
  // with nothing paid yet, may.
  virtual HRESULT MoznaEdytowac(LONG document_id) = 0;
  virtual HRESULT MoznaUsunac(LONG document_id) = 0;
  // After a new rate or currency value: the PLN values follow.
  virtual HRESULT Przelicz(LONG document_id) = 0;
  virtual HRESULT Zmieniony(LONG document_id) = 0;
  // The PLN sum of the side's documents, those that lower it taken off.
  virtual HRESULT Suma(TextView account, LONG side, base::Money* total) = 0;

  // These leave the recordset on the document concerned. A new document is of that type (17 to 20, 39 to
  // 42, 45 or 46), dated the day before the year, in PLN and without a value.
  virtual HRESULT DodajDokument(TextView account, LONG side, LONG type) = 0;
  // A stored document that is in no position of this balance; `bookmark` is its row's.
  virtual HRESULT Dolacz(TextView account, LONG side, LONG document_id, Variant* bookmark) = 0;
  // Takes it out of the position, and out of the balance; one made here and never saved is gone.
  virtual HRESULT Odlacz(TextView account, LONG side, LONG document_id, Variant* bookmark) = 0;
  // Deletes it with the save, where MoznaUsunac allows.
  virtual HRESULT UsunDokument(LONG document_id) = 0;
};

// The printout of a table: data sources by name, parameters by name, and a kind that chooses its layout.
// Until it prints, it only keeps what it is given.
inline constexpr CLSID CLSID_Wydruk = "{07BB3F75-2B25-477D-A3F5-B67B8B643DA9}";

// The kind of the opening balance's printout: its data source "BilansOtwarcia" holds the accounts' totals,
// and its parameters "Tytul" and "Podtytul" the title and the line under it, and "Opis" further lines under
// those, one to each line of its text.
inline constexpr LONG kWydrukBilansuOtwarcia = 417;

struct IWydruk : com::Interface<"{A833B705-B243-4FE6-A313-D04B0C7AF28B}"> {
  virtual HRESULT UstawRodzaj(LONG kind) = 0;
  // The rows are read when the printout is made. `filter` narrows them, as a recordset's Filter does.
  virtual HRESULT DodajZrodloDanych(_Recordset* rows, TextView name, TextView filter) = 0;
  virtual HRESULT UstawParametr(TextView name, const Variant& value) = 0;
  virtual HRESULT UstawInstancje(IFlgInstance* instance) = 0;
  // Asks for a printer or a PDF file and prints there. S_FALSE when the user cancelled.
  virtual HRESULT Drukuj() = 0;
};
