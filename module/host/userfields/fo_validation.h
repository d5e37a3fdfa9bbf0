#pragma once

#include "module/host/userfields/fo_field.h"

// The checks of user-defined fields and the messages of their failures. An error record of a field carries
// its window's key, or the field's id when no window shows it, so that each field keeps a record of its own.

// The message for a field's failure; empty for a code that has none.
CString KomunikatBleduPola(const IFactoryObjectField& field, HRESULT hr);

// Adds the record of a field's failure to `holder`, unless the code has no message. `message`, when given,
// says more than the code's.
void AddFieldError(CComFlgObject& holder, IFactoryObjectField& field, HRESULT hr, TextView message = {});

// What says more of a field's failure than its code does, or empty: a choice that is not on its list was
// stored before the list lost it, or was never on it, and the user is to know which. `row` is the row of
// values, on the object's row.
CString RefusalText(IFactoryObjectField& field, HRESULT hr, _Recordset* row);

// These answer S_OK or the failure, and add the field's error record to `holder`, the data object that holds
// the row of values. A Null value is unique; a field not shown on its tab gets no record of a repeated value.
HRESULT SprawdzWymaganePole(CComFlgObject& holder, IFactoryObjectField& field);
HRESULT SprawdzUnikalnePole(CComFlgObject& holder, IFactoryObjectField& field);
