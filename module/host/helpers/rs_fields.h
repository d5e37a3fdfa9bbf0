#pragma once

#include "platform/ado/ado.h"

// A column of a recordset's current row. NULL reads as false, 0 or an empty text; any other value is
// converted. A null recordset raises E_POINTER, an unknown column adErrItemNotFound.

inline Variant GetRsFieldValue(_Recordset* rs, TextView name) {
  com::Require(rs, E_POINTER);
  return rs->GetValue(name);
}

inline bool GetRsFieldBool(_Recordset* rs, TextView name) { return GetRsFieldValue(rs, name).BoolOr(false); }
inline LONG GetRsFieldLong(_Recordset* rs, TextView name) { return GetRsFieldValue(rs, name).LongOr(0); }
inline CString GetRsFieldString(_Recordset* rs, TextView name) {
  return GetRsFieldValue(rs, name).TextOr(L"");
}

// Puts the recordset on its first row; false when it has none.
inline bool MoveToFirstRow(_Recordset* rs) {
  if (rs->GetRecordCount() == 0) return false;
  rs->MoveFirst();
  return true;
}
