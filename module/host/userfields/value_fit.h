#pragma once

#include "module/host/userfields/fo_field.h"
#include "platform/com/variant.h"

// What a field of whole numbers, of amounts or of texts can hold. A value that it cannot hold is refused as
// it enters, rather than rounded where nobody sees it. Each raises E_INVALIDARG with a text that names the
// field by `caption`. A value that is no number passes: the conversion into the field's column judges it.

void RequireWholeNumber(const Variant& value, TextView caption);
// `decimals` is 0 to 4.
void RequireAmountDecimals(const Variant& value, int decimals, TextView caption);

// A text longer than `limit` characters, as the field's window would not take it; no limit below 1.
void RequireTextLength(const Variant& value, LONG limit, TextView caption);

// The decimals of an amount's precision code: so many up to 4, and four fewer above.
int DecimalsOfPrecision(LONG precision);

// A script may not set a field that only shows what its SQL computes: a read-only field with a computation.
// kErrChangeBlocked, naming the field.
void RequireScriptMaySet(const IFactoryObjectField& field);
