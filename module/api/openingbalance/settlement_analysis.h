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
  // Whether the year's own opening balance counts, with the documents of its positions, as the closing
  // balance does; only then is the year's balance analysed. It counts unless this is set to 0.
  virtual HRESULT UwzgledniajBilansOtwarcia(LONG counts) = 0;
};
