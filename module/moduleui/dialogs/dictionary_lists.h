#pragma once

#include "platform/tessaran/windows/dialog/data_exchange.h"
#include "platform/ui/controls/lookup_edit.h"

// The lists that a company's dialogs choose from. Each empties the combo box and fills it, an item's number
// being the dictionary's id, in the order in which a user looks for them.

// From the company's dictionaries.
void CB_FillWojewodztwo(_Connection* connection, CFlgDataExchange& dx, UINT id);
void CB_FillPanstwo(_Connection* connection, CFlgDataExchange& dx, UINT id);
void CB_FillWaluty(_Connection* connection, CFlgDataExchange& dx, UINT id);
// The tax offices, by name.
void CB_FillUS(_Connection* connection, CFlgDataExchange& dx, UINT id);
// The partners who may sign a company's declarations, by surname.
void CB_FillWspolnik(_Connection* connection, CFlgDataExchange& dx, UINT id);
// In the order of their ids, so that an item's index is the form's id.
void CB_FillFormaPrawna(_Connection* connection, CFlgDataExchange& dx, UINT id);

// Fixed lists: the values of the columns that they set.
// pd_TypKsiegowosci: 3 full accounts, 4 the tax book.
inline constexpr LONG kFormaKsiegiHandlowe = 3;
inline constexpr LONG kFormaZestawieniePrzychodowIKosztow = 4;
void CB_FillRodzajKsiegowosciKvo(CFlgDataExchange& dx, UINT id);
// robr_WariantRZS and robr_WariantPP, by the values of module/api/fiscal_year_variants.h.
void CB_FillWariantRZS(CFlgDataExchange& dx, UINT id);
void CB_FillWariantPP(CFlgDataExchange& dx, UINT id);
// dkrp_AutoDodawanieRozr, dkrp_SposobAutoRozliczRozr and dkrp_KontrolaKreguKosztow.
void CB_FillAutomatyczneWprowadzanieRorachunkow(CFlgDataExchange& dx, UINT id);
void CB_FillSposobRozliczaniaRozrachunku(CFlgDataExchange& dx, UINT id);
void CB_FillSposobKontroliZapisu(CFlgDataExchange& dx, UINT id);

// The communes offered as a name is typed into a look-up edit: "Nazwa (powiat, województwo)". The edit's
// value is the commune's id.
class CGminaSense {
 public:
  // At most `most` communes are offered at a time.
  CGminaSense(_Connection* connection, LONG most);

  void Install(CLookupEdit& edit) const;
  // Shows the commune of that id, or nothing for Null or an id that no commune has.
  void SetText(CLookupEdit& edit, const Variant& id) const;

 private:
  std::vector<ui::LookupItem> Find(TextView condition) const;

  _ConnectionPtr connection_;
  LONG most_;
};
