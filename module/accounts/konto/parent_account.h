#pragma once

#include <optional>

#include "module/chartdata/numbers/account_number.h"
#include "platform/base/text.h"

// What an account knows of the account above it.
struct ParentAccount {
  LONG id = 0;
  CString number;
  LONG level = 0;
  bool leaf = false;
  AccountKindFlags kind;
  bool settlement = false;
  bool linked = false;
  bool generated = false;
  // The registry of a linked account's sub-accounts.
  std::optional<LONG> registry_id;
  std::optional<LONG> vat_rate_id;
  // Nothing unless it is a currency account.
  std::optional<CString> currency;
  // Whether a currency account's balance is valued at the year's end.
  bool valued = false;
};
