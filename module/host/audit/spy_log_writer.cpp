#include "module/host/audit/spy_log_writer.h"

#include "platform/ado/transaction_memo.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"

namespace {

base::DateTime NowInWholeSeconds() {
  const base::DateTime now = base::DateTime::Now();
  return now.AddMilliseconds(-now.Parts().millisecond);
}

void PutRightsUser(_Recordset& entry, IFlgSessionInfo& session) {
  CString name;
  LONG id = kNoId;
  com::Check(session.GetRightsUserName(&name));
  com::Check(session.GetRightsUserId(&id));
  if (id == 0 || id == kNoId) return;
  entry.PutValue(L"drvs_PoziomUprawnienUzytkownik", name);
  entry.PutValue(L"drvs_PoziomUprawnienIdUzytkownika", id);
}

}  // namespace

CSpyLogWriter::CSpyLogWriter(IDrvSpyObj& object, IFlgInstance* instance)
    : object_(object), instance_(instance ? IFlgInstancePtr(instance) : CRtInstance::GetInstanceNoAssert()) {}

LONG CSpyLogWriter::GetLogState() {
  if (!instance_) return kSpyStateOff;
  // Every object that is saved asks, so a transaction of many answers once for each kind of object.
  static ado::TransactionMemo<std::pair<LONG, LONG>, LONG> memo({L"drv_SzpiegParametr"});
  const std::pair<LONG, LONG> kind(object_.GetSpyType(), object_.GetSpyTypeEx());
  return memo.Get(ActiveConnection(instance_), kind, [&] {
    for (_Recordset& row : CRsRange(HostTable(instance_, kHostTableAuditSettings))) {
      if (row.GetValue(L"drvspt_Typ") == kind.first && row.GetValue(L"drvspt_TypEx") == kind.second) {
        return row.GetValue(L"drvspt_Stan").LongOr(kSpyStateOff);
      }
    }
    return kSpyStateOff;
  });
}

CString CSpyLogWriter::GetObjectXml(LONG operation) {
  if (!object_.IsSpied()) return {};
  const LONG state = GetLogState();
  return state == kSpyStateOff ? CString() : object_.GetSpyDetails(state, operation);
}

bool CSpyLogWriter::HasEntries() {
  return Exists(ActiveConnection(instance_),
                L"SELECT TOP 1 * FROM drv_Szpieg WHERE drvs_TypObiektu = %ld AND drvs_TypObiektuEx = %ld AND "
                L"drvs_IdObiektu = %ld",
                object_.GetSpyType(), object_.GetSpyTypeEx(), object_.GetSpyId());
}

void CSpyLogWriter::Log(LONG operation, TextView snapshot) {
  if (operation == kSpyUpdated && !snapshot.empty() && !HasEntries()) Write(kSpyRead, snapshot);
  Write(operation, GetObjectXml(operation));
}

void CSpyLogWriter::Write(LONG operation, TextView xml) {
  if (xml.empty()) return;
  _RecordsetPtr entry;
  com::Check(OpenRS(ActiveConnection(instance_), entry, L"SELECT * FROM drv_Szpieg WHERE 1 = 0", adOpenStatic,
                    adLockBatchOptimistic));
  entry->AddNew();
  entry->PutValue(L"drvs_TypObiektu", object_.GetSpyType());
  entry->PutValue(L"drvs_TypObiektuEx", object_.GetSpyTypeEx());
  entry->PutValue(L"drvs_IdObiektu", object_.GetSpyId());
  entry->PutValue(L"drvs_NazwaObiektu", object_.GetSpyDescription(operation));
  entry->PutValue(L"drvs_TypOperacji", operation);
  entry->PutValue(L"drvs_CzasOperacji", NowInWholeSeconds());
  entry->PutValue(L"drvs_IdUzytkownika", CurrentUserId(instance_));
  PutRightsUser(*entry, *com::Demand<IFlgSessionInfo>(instance_));
  entry->PutValue(L"drvs_Uzytkownik", CurrentUserName(instance_));
  entry->PutValue(L"drvs_Stanowisko", DrvGetComputerName());
  entry->PutValue(L"drvs_ObiektXml", xml);
  entry->UpdateBatch();
}
