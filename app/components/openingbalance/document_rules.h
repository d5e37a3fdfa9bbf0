#pragma once

#include "platform/ado/ado.h"

namespace app {

// What settlement documents count for in an opening balance.

// nzf_Zrodlo of a document that an opening balance made.
inline constexpr LONG kZrodloBilansOtwarcia = 5;

bool IsDocumentType(LONG type);

// Whether a document of that type, standing on that side, lowers the side's sum. Receivables and payments
// out belong on the debit side, liabilities and payments in on the credit side: a document on the other
// side stands against its sum.
bool ReducesSum(LONG type, LONG side);

// What of the document on the recordset's current row is still open, in its own currency.
base::Money OpenValue(_Recordset& document);

// The PLN of `value` in a currency whose `units` cost `rate`, to the grosz.
base::Money HomeValue(base::Money value, base::Money rate, LONG units);

// The same for the current row's "WartoscBilansowa", with the sign of its side's sum.
base::Money SignedHomeValue(_Recordset& document);

}  // namespace app
