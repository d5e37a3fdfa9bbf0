#pragma once

#include "module/openingbalance/object/bilans_otwarcia.h"

// The currency position whose batches are listed.
struct DostawyPozycjiBO {
  CString konto;
  CString waluta;
  // Of the currency, which every batch's rate is given for.
  LONG jednostki = 1;
  // As typed in the amount's dialog: the batches must add up to it, or to nothing.
  base::Money kwota_w_walucie;
  bool tylko_do_odczytu = false;
};

// Lists the batches of a currency position (bor_Id, bor_Dokument, bor_Kwota, bor_Kurs, bor_LiczbaJednostek,
// bor_LP) and lets them be added, changed, removed and put in order, on a copy of `given`, which stays as it
// is. Answers the copy after OK when anything was changed, else null.
_RecordsetPtr RunBilansDostawyDlg(CCoBilansOtwarcia& balance, _Recordset* given,
                                  const DostawyPozycjiBO& position, CWnd* parent);

// One batch. Answers whether the user confirmed it; the fields are then as entered.
struct DostawaBO {
  CString dokument;
  base::Money kwota;
  base::Money kurs;
};
bool RunBilansDostawaDlg(DostawaBO& batch, TextView currency, LONG units, CWnd* parent);
