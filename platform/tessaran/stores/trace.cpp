#include "platform/tessaran/stores/trace.h"

#include "platform/ado/transaction_memo.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

bool IsTraced(IFlgInstance* instance, LONG type) {
  // Every object that is saved asks, so a transaction of many answers once for each type.
  static ado::TransactionMemo<LONG, bool> memo({L"drv_SzpiegParametr"});
  return memo.Get(ActiveConnection(instance), type, [&] {
    for (_Recordset& row : CRsRange(HostTable(instance, kHostTableAuditSettings))) {
      if (row.GetValue(L"drvspt_Typ") == type && row.GetValue(L"drvspt_Stan").LongOr(0) != 0) return true;
    }
    return false;
  });
}

}  // namespace

HRESULT CDrvTrace::AddTrace(LONG type, const Variant& id, tagFlgObjectEvent event) {
  return com::Guarded([&] {
    const IFlgInstancePtr instance = CRtInstance::GetInstance();
    if (event == oeRead || id.LongOr(0) <= 0 || !IsTraced(instance, type)) return S_FALSE;

    const _ConnectionPtr connection = ActiveConnection(instance);
    Transaction transaction(connection);
    Execute(
        connection,
        L"DELETE FROM drv_Slad WHERE drvt_TypObiektu = %ld AND drvt_IdObiektu = %ld AND drvt_Zdarzenie = %ld",
        type, id.ToLong(), event);
    Execute(connection,
            L"INSERT INTO drv_Slad (drvt_TypObiektu, drvt_IdObiektu, drvt_Zdarzenie, drvt_IdUzytkownika) "
            L"VALUES (%ld, %ld, %ld, %ld)",
            type, id.ToLong(), event, CurrentUserId(instance));
    transaction.Commit();
    return S_OK;
  });
}

HRESULT CDrvTrace::DeleteTraces(LONG type, LONG id) {
  return com::Guarded([&] {
    Execute(CRtInstance::GetConnection(),
            L"DELETE FROM drv_Slad WHERE drvt_TypObiektu = %ld AND drvt_IdObiektu = %ld", type, id);
  });
}
