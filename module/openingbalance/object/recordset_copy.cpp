#include "module/openingbalance/object/recordset_copy.h"

#include "platform/tessaran/recordsets.h"

void Recordset_KopiujStrukture(_Recordset* source, _RecordsetPtr& target) {
  com::Require(source, E_POINTER);
  if (!target) target = ado::NewRecordset();
  if (target->IsOpen()) target->Close();
  for (LONG index = 0; index < source->GetFieldCount(); ++index) {
    const FieldPtr field = source->GetField(index);
    target->AppendField(field->GetName(), field->GetType(), field->GetDefinedSize(), field->GetAttributes());
  }
  target->OpenFabricated();
}

void Recordset_KopiujWiersze(_Recordset* source, _Recordset* target) {
  com::Require(source && target, E_POINTER);
  for (_Recordset& row : CRsRange(target)) row.Delete();
  const LONG columns = source->GetFieldCount();
  for (_Recordset& row : CRsRange(source)) {
    target->AddNew();
    for (LONG column = 0; column < columns; ++column) target->PutValue(column, row.GetValue(column));
    target->Update();
  }
}
