#pragma once

#include "module/openingbalance/object/bilans_otwarcia.h"

// What the script objects of an opening balance share: the balance, which they reach while it lives, and one
// of its positions, named by the id of its entry. Members raise their failures.
class PozycjaBilansu {
 public:
  PozycjaBilansu(CCoBilansOtwarcia* balance, LONG entry_id) : balance_(balance), entry_id_(entry_id) {}

  // CO_E_OBJNOTCONNECTED once the balance is gone.
  com::Ptr<CCoBilansOtwarcia> Bilans() const;
  // E_UNEXPECTED once the position is gone from the balance.
  CCoBilansOtwarcia::PozycjaBO& Wpis() const;
  bool Istnieje() const;
  LONG entry_id() const { return entry_id_; }
  CString Konto() const { return Wpis().konto; }

  // A side without a row has 0 and "PLN"; a NULL amount is 0.
  base::Money Kwota(LONG side) const;
  base::Money KwotaWaluta(LONG side) const;
  CString Waluta(LONG side) const;
  // The dko_Id of its debit row. E_UNEXPECTED without one.
  LONG IdWierszaWn() const;

  // kErrBODostawyRozniceKursowe when exchange differences are recorded
  // for the account in the year.
  void SprawdzRozniceKursowe() const;

 private:
  // The column of the side's row; Null without a row.
  Variant Kolumna(LONG side, TextView column) const;

  com::Weak<CCoBilansOtwarcia> balance_;
  LONG entry_id_;
};

// Whether scripts may change the balance: only a correction changes an approved balance, so that its history
// records what changed, and nothing changes that of a closed year.
bool MoznaZmieniac(CCoBilansOtwarcia& balance);

// What comes before every change that a script makes to a balance: a user without the right to enter it is
// refused, and so is a balance that scripts may not change, with kErrBilansOtwarciaZatwierdzony or
// kErrYearClosed; a stored balance that is not being edited is
// locked for this workstation, unless another one holds it (kErrObjectLocked).
void ZablokujDoZmiany(CCoBilansOtwarcia& balance);
void ZablokujDoZmiany(CCoBilansOtwarcia& balance);

// E_INVALIDARG for an amount with more than two decimal places, or below the least that is allowed.
enum class Dozwolone { kZeroIWiecej, kWiecejNizZero };
void SprawdzKwote(base::Money amount, Dozwolone allowed);

// The texts of the columns that scripts name, quoted for a criterion.
CString KryteriumTekstu(TextView column, TextView text);
