#pragma once

#include "module/chartui/fiscal_year.h"

// What the informer tells of an account. Its sub-accounts count as part of it. Failures are raised.

struct InformedAccount {
  CString number;
  CString name;
  FiscalYearInfo year;
};

// Raises kErrAccountNotFound.
InformedAccount ReadInformedAccount(_Connection* connection, LONG account_id);

// A condition on dkr_Pozycja: the account's postings and opening balance from one day to another, inclusive.
CString PostingsCondition(const InformedAccount& account, base::DateTime from, base::DateTime to);

// Opis, Wn, Ma, SaldoWn, SaldoMa: the opening balance and then each month of the year, with the balance after
// it.
_RecordsetPtr TurnoverByMonth(_Connection* connection, const InformedAccount& account);

// Opis, Wn, Ma: the opening balance, the turnover up to the end of that day, their sum and the balance.
_RecordsetPtr BalanceAsOf(_Connection* connection, const InformedAccount& account, base::DateTime day);

// Opis, Uzywane: each kind of use that keeps an account from being deleted.
_RecordsetPtr UsageOf(_Connection* connection, const InformedAccount& account);
