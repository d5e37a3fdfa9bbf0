#pragma once

#include "platform/tessaran/windows/dialog/data_exchange.h"
#include "platform/ui/controls/edits.h"
#include "platform/ui/layout.h"

// Edits of the numbers that a Polish company is known by. They take only what such a number may hold and
// put a number that checks into its usual form when the user leaves them; whether it checks is for the
// DV_ functions below, which name the fault at the edit.

// A tax number (NIP), with or without its "PL".
class CNipEdit : public CEdit {
 public:
  CNipEdit();
  // Other countries' numbers may hold letters; a Polish one only digits.
  void SetPolish(bool polish);

 private:
  bool polish_ = true;
};

// A statistical number (REGON) of nine or fourteen digits.
class CRegonEdit : public CEdit {
 public:
  CRegonEdit();
};

// A postal code; five digits typed become "00-000", also for whoever reads the edit before it is left.
class CPostalCodeEdit : public CEdit {
 public:
  CPostalCodeEdit();

  CString GetWindowText() const override;

 protected:
  void OnLeft() override;
};

// A bank account number, shown in groups of four digits, in the IBAN form after "PL".
class CBankAccountEdit : public CEdit {
 public:
  CBankAccountEdit();

  bool IsIban() const { return iban_; }
  void SetIban(bool iban);

 protected:
  void OnLeft() override;

 private:
  bool iban_ = true;
};

namespace ui {
Item NipEdit(UINT id);
Item RegonEdit(UINT id);
Item PostalCodeEdit(UINT id);
Item BankAccountEdit(UINT id);
}  // namespace ui

// Each adds its error at the control when it holds a number that does not check, and answers whether it
// does. A blank control passes: DV_Required says whether one may be blank.
bool DV_PoprawnyNIP(CFlgDataExchange& dx, UINT id, TextView message = L"Nieprawidłowy numer NIP.");
bool DV_PoprawnyREGON(CFlgDataExchange& dx, UINT id, TextView message = L"Nieprawidłowy numer REGON.");
bool DV_PoprawnyRachunek(CFlgDataExchange& dx, UINT id,
                         TextView message = L"Nieprawidłowy numer rachunku bankowego.");
