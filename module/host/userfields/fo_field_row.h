#pragma once

#include "module/host/userfields/fo_field.h"

// How a row of fo_Pole sets up its field. Flags are true only for true; texts that are NULL leave the field
// as it was made, except the names, whose NULL fails the load. Raises.
void ApplyFieldRow(IFactoryObjectField& field, _Recordset& row);

// A text that must be there: NULL raises DISP_E_TYPEMISMATCH.
CString ReadFieldRowText(_Recordset& row, TextView column);
