#pragma once

#include <optional>

#include "module/api/accounts/ko_info.h"
#include "module/api/chart_functions.h"
#include "platform/tessaran/interfaces/instance.h"

// Questions about the accounts of a fiscal year.

// The query of an account's record: by id when that is above 0, else by year and number.
CString Konto_ZapytanieDanych(LONG id, LONG year_id, TextView number);
// These three answer false, and leave the record alone, when there is no such account or it cannot be read.
bool ReadAccountRecord(_Connection* connection, TextView query, KO_INFO& record);
// The columns of an account's row as a data object holds it.
KO_INFO Konto_DaneZWiersza(_Recordset* row);
bool Konto_PodajDaneWgId(_Connection* connection, LONG id, KO_INFO& record);
bool Konto_PodajDaneWgNumeru(_Connection* connection, LONG year_id, TextView number, KO_INFO& record);

// 0 when there is no such account.
LONG Konto_PodajIdWgNumeru(_Connection* connection, LONG year_id, TextView number);
// These two raise for an unknown id. The second gives nothing for a synthetic account.
CString Konto_PodajNumer(_Connection* connection, LONG id);
std::optional<CString> Konto_PodajNumerRodzicaWgId(_Connection* connection, LONG id);

// The last segment of the smallest number that matches; nothing when none does. `pattern` goes between the
// apostrophes of LIKE as it stands, so a number in it must have been through SqlLikeString.
std::optional<CString> Konto_MinNumerWgWzorca(_Connection* connection, TextView pattern, LONG year_id);
// Whether the account's parent has any other account below it; false for a synthetic account.
bool Konto_PodkontaNumeru(_Connection* connection, TextView number, LONG year_id);
// Whether the instance's current year has any account.
bool Konto_RokMaKonta(IFlgInstance* instance);

// Null and false for an unknown account.
Variant Konto_Waluta(_Connection* connection, LONG year_id, TextView number);
bool Konto_PodlegaWycenie(_Connection* connection, LONG year_id, TextView number);

// Where an account or any of its sub-accounts is used. What the database leaves unsaid counts as used.
struct AccountUsage {
  bool postings = true;
  bool opening_balance = true;
  bool statements = true;
  bool parameters = true;
  bool automats = true;
  bool schemes = true;
  bool stamps = true;
};
AccountUsage Konto_Wykorzystanie(_Connection* connection, TextView number, LONG year_id);

// Whether any account of the element has postings.
bool KP_ElementMaZapisy(_Connection* connection, LONG registry_id, LONG element_id);
