#pragma once

#include "module/api/accounts/konto_info.h"

// Changes accounts through their data objects, so that all their rules apply. They are saved in the caller's
// transaction.
struct IPKFactory {
  // The account stays locked until it is saved with `unlock` or let go. Both openers answer a refusal with an
  // empty pointer, and leave its code and text in the thread's error information.
  virtual IUstawKontoInfoPtr PobierzKontoDoZmiany(LONG account_id) = 0;
  // Validates and saves.
  virtual HRESULT ZapiszKonto(IUstawKontoInfo* account, bool unlock) = 0;
  // The parent may belong to a registry.
  virtual IUstawKontoInfoPtr NoweKontoAnalityczne(LONG year_id, TextView parent_number) = 0;
  // Both delete the sub-accounts too, but only the second takes a linked account or a registry account.
  virtual HRESULT UsunKonto(LONG account_id, bool own_transaction) = 0;
  virtual HRESULT UsunKontoZAnalitykami(LONG account_id, bool own_transaction) = 0;

 protected:
  ~IPKFactory() = default;
};
