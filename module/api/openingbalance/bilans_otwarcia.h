#pragma once

#include "platform/com/variant.h"

struct IDispatch;

// The opening balance of a fiscal year: a header row, whose key is the year's id, the year's postings of
// dko_Status 5 as its positions, the batches of currency positions and a log of what was done to it.
inline constexpr CLSID CLSID_CoBilansOtwarcia = "{F6A2E22C-1458-43A6-A1AC-5CBB75014DD2}";

// The dko_Status of an opening balance's positions.
inline constexpr LONG kStatusPozycjiBO = 5;

// The side of a position: dko_Grupa, and the column of its amount.
inline constexpr LONG kStronaWn = 1;  // debit, dko_KwotaWn
inline constexpr LONG kStronaMa = 2;  // credit, dko_KwotaMa

// boz_Typ: what a change-log row records.
enum TypZmianyBO : LONG {
  kZatwierdzenieBO = 0,
  kKorektaBO = 1,
  kUtworzenieBO = 2,
  kPrzeniesienieBO = 3,
};

// bozs_Typ: what a correction or a carry-over did to one side of an account.
enum TypSzczegoluZmianyBO : LONG {
  kZmianaKwoty = 0,
  kDodaniePozycji = 1,
  kUsunieciePozycji = 2,
  kZmianaRozrachunkow = 3,  // other settlement documents, for the same amount
};

// "Stan" of a row of the transfer's report.
enum StanPrzeniesieniaBO : LONG {
  kPrzeniesionePoprawnie = 0,
  kPrzeniesioneZOstrzezeniem = 1,
  kPrzeniesioneZBledem = 2,
  kNieprzeniesione = 3,
};

// `window` is anything that answers IFlgWnd, `instance` the host's IFlgInstance or data factory. The object
// loads the year's balance itself, as the methods say; all but Historia and GenerujDaneKorektyWHistorii take
// their data factory from `instance`.
struct IBilansOtwarcia : com::Interface<"{D72DE1D9-7702-4329-A58B-7CE143D4BFBF}"> {
  // Makes the year the balance's, as the host's fiscal-year object knows it; on failure the year stays.
  virtual HRESULT UstawIdRoku(LONG year_id, IUnknown* instance) = 0;
  // Opens the balance in its editor, creating it on first use. S_OK when the editor ended with OK; S_FALSE
  // when it was cancelled, or only shown because the balance is approved or its year closed.
  virtual HRESULT Wprowadz(IUnknown* window, IUnknown* instance) = 0;
  // Validates and approves the balance. The user is asked twice only when `ask` is -1. S_FALSE when the user
  // declined; S_OK also for a balance that was approved already.
  virtual HRESULT Zatwierdz(IUnknown* window, IUnknown* instance, LONG ask) = 0;
  // Opens an approved balance in its editor for a correction, which the change log records with its
  // details. S_FALSE when nothing was done.
  virtual HRESULT Koryguj(IUnknown* window, IUnknown* instance) = 0;
  // Carries the previous year's closing balance into this one.
  virtual HRESULT Importuj(IUnknown* instance) = 0;
  // Adds a position to the fetched balance, which must not have one for the account on that side yet.
  // Nothing is saved.
  virtual HRESULT DodajPozycje(TextView account, LONG side, base::Money amount, base::Money currency_amount,
                               TextView currency) = 0;
  // Shows the change log of the current year's balance.
  virtual HRESULT Historia(IUnknown* parent) = 0;
  // Adds a correction's row to the change log, with one detail row for each side of an account whose
  // position or settlement documents differ between the two recordsets of positions with their settlement
  // documents, as the balance's settlement query gives them. S_FALSE when the rows were added; they are
  // saved with the object.
  virtual HRESULT GenerujDaneKorektyWHistorii(IDispatch* before, IDispatch* after) = 0;
};

// The events of the transfer of the closing balance: the balance's one connection point.
struct IPrzenoszenieBOEvents : com::Interface<"{0A61A88F-4222-45B9-920E-7799A2BAF563}"> {
  virtual HRESULT Message(TextView text) = 0;
  virtual HRESULT Percent(LONG percent) = 0;
  virtual HRESULT StartProgress() = 0;
  virtual HRESULT FinishProgress() = 0;
  virtual HRESULT Start(TextView text) = 0;
  virtual HRESULT Finish(TextView text) = 0;
};
