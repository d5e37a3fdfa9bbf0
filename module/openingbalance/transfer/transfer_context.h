#pragma once

#include <vector>

#include "platform/ado/ado.h"

class CCoBilansOtwarcia;

// What the transfer of the closing balance shares with its wizard: the balance fills in the two years and
// the accounts that may be carried, the wizard's pages the user's choices, and the transfer reads them all.
struct CPrzenoszenieBOKontekst {
  // What the wizard's problems page offers for accounts with irregular settlements.
  enum Kontynuacja : LONG {
    kNieWybrano = static_cast<LONG>(0x80000000),
    kPrzeniesWszystkie = 1,
    kPominZleRozliczone = 2,   // settlements linked wrongly
    kPominNiezgodneSalda = 3,  // settlements' value unlike the account's balance
    kPominNieprawidlowe = 4,   // either
  };

  explicit CPrzenoszenieBOKontekst(CCoBilansOtwarcia* owner) : wlasciciel(owner) {}

  CCoBilansOtwarcia* wlasciciel;
  // The settlement analyser of the previous year's accounts.
  com::Ptr<IUnknown> analizator;
  LONG id_roku_poprzedniego = -1;
  LONG id_roku_biezacego = -1;
  base::DateTime poczatek_roku_poprzedniego;
  base::DateTime koniec_roku_poprzedniego;
  CString symbol_roku_poprzedniego;
  CString symbol_roku_biezacego;
  // One row for each settlement account: ko_Id, RI1, RI2, SaldoRozWn.
  _RecordsetPtr analiza;
  // What spKvo_BO_Przeniesienie_Konta offers to carry.
  _RecordsetPtr konta;
  // The documents that the analysis found irregular. With korekta_zaokraglen set, the settlement
  // companion's PrzeniesRozrachunki gets them as the documents it leaves where they are, so that their
  // rounding remainders are not carried; its side is that of the settlements' value when
  // salda_jednostronne is set, and Null otherwise.
  _RecordsetPtr przyczyny;
  LONG kontynuacja = kNieWybrano;
  LONG otworz_do_edycji = 1;
  LONG salda_jednostronne = 0;
  LONG korekta_zaokraglen = 0;
  // ko_Id of the accounts that the user chose, in the order of the wizard's list.
  std::vector<LONG> wybrane_konta;

  // Writes the chosen settlement accounts into the session's #tmp_BOKontaRoz, made anew, and answers the
  // condition on them that the analyser takes. Raises E_POINTER without the accounts to carry.
  CString WarunekKontRozrachunkowych(_Connection* connection) const;
};
