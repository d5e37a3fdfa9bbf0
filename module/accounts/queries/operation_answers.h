#pragma once

#include "platform/ado/ado.h"

// What saving an account asks again and again. Inside a transaction each answer is read once and kept for
// as long as it holds (see ado::TransactionMemo); outside one it is read each time.

// kErrYearClosed for a closed year, else S_OK.
HRESULT RokZamknietyWTransakcji(_Connection* connection, LONG year_id);
// Whether the account itself, not counting its sub-accounts, has postings.
HRESULT KontoMaZapisyWTransakcji(_Connection* connection, TextView number, LONG year_id, bool& has_entries);
