#pragma once

#include "module/api/accounts/pk_info.h"

class CAktualizujDzieciKonta {
 public:
  // Gives the flag to all accounts below a linked account that have a settlement object; switching it on also
  // takes their currency away. Nothing changes when one of them is being edited. E_INVALIDARG unless the
  // number names a linked account. Runs on the running instance's connection, in the caller's transaction.
  static HRESULT UstawRozrachunkowosc(const IPKInfo* chart, LONG year_id, TextView number, bool settlement);
};
