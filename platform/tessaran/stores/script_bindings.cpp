#include "platform/tessaran/stores/script_bindings.h"

#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

_RecordsetPtr CTv2StaticRsHelper::GetTv2Recordset() {
  return Select(CRtInstance::GetConnection(), L"SELECT * FROM vwTv2Powiazania ORDER BY tv2os_Id");
}

_RecordsetPtr CTv2StaticRsHelper::GetTv2Recordset(LONG object_number) {
  return Select(CRtInstance::GetConnection(),
                L"SELECT * FROM vwTv2Powiazania WHERE tv2ks_Obiekt = %ld ORDER BY tv2os_Id", object_number);
}
