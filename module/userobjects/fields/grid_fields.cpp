#include "module/userobjects/fields/grid_fields.h"

#include "platform/tessaran/instance.h"

_RecordsetPtr OpenGridRows(TextView sql) {
  const _RecordsetPtr rows = ado::NewRecordset();
  rows->Open(sql, ActiveConnection(CRtInstance::GetDataFactory()), adOpenStatic, adLockBatchOptimistic);
  return rows;
}

void CFactoryObjectEditGridField::ObjectHook3(CComFlgObject& /*host*/) {
  const _RecordsetPtr rows = GetRecordset();
  com::Require(rows, E_POINTER);
  rows->UpdateBatch();
}
