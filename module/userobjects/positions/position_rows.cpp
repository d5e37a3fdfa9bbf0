#include "module/userobjects/positions/position_rows.h"

#include "module/host/object/data_sets.h"

void CopyPositionRecord(_Recordset* from, _Recordset* to) {
  com::Require(from && to, E_POINTER);
  for (LONG index = 0; index < from->GetFieldCount(); ++index) {
    const FieldPtr field = from->GetField(index);
    to->PutValue(field->GetName(), field->GetValue());
  }
}

_RecordsetPtr PositionRow(IFoObject* position) {
  const _RecordsetPtr row = Obiekt_PodajRecordset(position);
  com::Require(row, E_POINTER);
  return row;
}

void StoreNewPosition(IFoPositions* positions, _Recordset* rows, IFoObject* position) {
  com::Require(positions && rows, E_POINTER);
  com::Check(positions->TakeOver(position));
  rows->AddNew();
  CopyPositionRecord(PositionRow(position), rows);
}
