#pragma once

#include "module/chartdata/numbers/account_number.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/interfaces/instance.h"

// Changes to many accounts at once. They run in the caller's transaction and open none. Those that take the
// instance first lock every account that they will touch, so one that is being edited elsewhere stops them
// before anything has changed.

// Deletes every account below `number`, with its flag, attributes and own fields.
void Konto_UsunPodkonta(_Connection* connection, TextView number, LONG year_id);

// Moves the accounts below `old_number` under `number`.
void RenumberSubAccounts(IFlgInstance* instance, LONG year_id, TextView old_number, TextView number);

// Gives the accounts below `number` its kind. Under a settlement account the collective accounts keep theirs.
// Raises E_INVALIDARG for a code that is none of the four kinds.
void KP_AktualizujFlagiKontKartotekowych(IFlgInstance* instance, LONG year_id, TextView number, LONG kind,
                                         bool settlement);

// A collective account stands under a linked account for all contractors who have no account of their own.
struct CollectiveAccount {
  LONG year_id = 0;
  CString parent_number;
  CString analytic;
  CString name;
  LONG registry_id = 0;
  bool wynikowe = false;
  bool bilansowe = false;
};
void KP_UtworzKontoZbiorczeZrodla(IFlgDataFactory* factory, const CollectiveAccount& account);

// Whether anything is booked on or below the collective accounts of a source kind in one year.
bool CollectiveAccountsHaveEntries(_Connection* connection, LONG source_kind, LONG year_id);
// These create, renumber and delete them.
void KP_RegenerujKontaSpecjalne(IFlgDataFactory* factory, LONG source_kind, LONG year_id, TextView analytic);
void KP_AktualizujNumeryAnalityk(IFlgInstance* instance, LONG source_kind, LONG year_id, TextView analytic,
                                 bool show_progress);
void KP_UsunKontaZbiorczeZrodla(IFlgInstance* instance, LONG source_kind, LONG year_id);

// Names anew the accounts of all elements of a source kind in one year.
void KP_AktualizujNazwyKont(IFlgInstance* instance, LONG source_kind, LONG year_id, bool show_progress);
// Names anew the accounts of one element in every open year. `registry_key` may be a source kind, which then
// covers the filtered registries over it.
void KP_AktualizujNazwyKontElementu(IFlgInstance* instance, LONG registry_key, LONG element_id);
