#pragma once

#include "platform/ado/ado.h"
#include "platform/tessaran/interfaces/instance.h"

// The settlement analyser: before the closing balance of a year is carried into the next, it checks the
// year's settlement accounts. Its analysis has one row per settlement account, ordered by number:
//   ko_Id, dko_Konto (its number), ko_Nazwa
//   SaldoWn, SaldoMa         the balance of its postings, one side of them 0
//   SaldoRozWn, SaldoRozMa   the balance of what its settlement documents still have open, likewise
//   RI1                      0 when a document is posted on another side than its type and the amount call
//   for RI2                      0 when the two balances differ
// A document counts once for each account, on the side of its first posting there, and against that side when
// it is not the document's own (a receivable on the credit side). Only the documents that are still open
// count.
inline constexpr CLSID CLSID_AnalizaRozrachunkow = "{579A615E-81ED-4BA9-AAFE-D076CEEABDA4}";

struct IAnalizaRozrachunkow : com::Interface<"{2D88FE72-043C-4856-B52E-A2FDEE521DB5}"> {
  // Binds the analyser to a year, whose settlement accounts it analyses on the instance's active connection.
  // The other members answer E_UNEXPECTED before.
  virtual HRESULT Inicjuj(IFlgInstance* instance, LONG year_id) = 0;
  // The analysis (an ADO recordset, read-only and disconnected) of the accounts that `condition` picks: SQL
  // over the year's chart as PK1, such as "PK1.ko_Id IN (SELECT IDENT FROM #tmp_BOKontaRoz)". `reserved`
  // must be 0.
  virtual HRESULT AnalizujKonta(LONG reserved, TextView condition, com::Ptr<IUnknown>* analysis) = 0;
  // Show in a window, over the accounts of the last AnalizujKonta: the open documents whose postings lie on
  // another side than their type and amount call for (RI1), and the potential causes of balances that
  // disagree (RI2, as AnalizujPrzyczyny finds them); of all those accounts with 0, of the one of that ko_Id
  // otherwise. E_UNEXPECTED before an analysis.
  virtual HRESULT PokazNieprawidlowePowiazania(LONG reserved) = 0;
  virtual HRESULT PokazNieprawidlowePowiazaniaKonta(LONG account_id) = 0;
  virtual HRESULT PokazPrzyczyny(LONG reserved) = 0;
  virtual HRESULT PokazPrzyczynyKonta(LONG account_id) = 0;
  // Whether the year's own opening balance counts, with the documents of its positions, as the closing
  // balance does; only then is the year's balance analysed. It counts unless this is set to 0.
  virtual HRESULT UwzgledniajBilansOtwarcia(LONG counts) = 0;
  // Of the accounts that `condition` picks and whose balances disagree, what may be behind it (an ADO
  // recordset, read-only and disconnected), one row for each: a document with more open than the account's
  // postings of it amount to, a document of the year's postings dated after the year, the account's postings
  // that no document stands behind. Its columns:
  //   ko_Id, Konto, ko_Nazwa     the account
  //   nzf_Id, nzf_NumerPelny, nzf_Data, nzf_Wartosc   the document, settled or not; Null for the postings
  //   KwotaZapisow               what the account's postings of the document, or without one, amount to
  //   Przyczyna                  the text of the cause
  virtual HRESULT AnalizujPrzyczyny(TextView condition, com::Ptr<IUnknown>* causes) = 0;
};
