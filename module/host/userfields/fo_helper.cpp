#include "module/host/userfields/fo_helper.h"

#include "module/host/userfields/flg_object_fo.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

void CFoHelper::LoadDefinitions() {
  definitions_.clear();
  const _RecordsetPtr attached = Select(host_.GetConnection(),
                                        L"select distinct fozp_IdDefinicji from fo_ZakladkaWlasnaPowiazanie "
                                        L"where fozp_ObiektTyp = %ld and fozp_ObiektTypEx = %ld",
                                        host_.GetObjectType(), host_.GetObjectTypeEx());
  for (_Recordset& row : CRsRange(attached)) definitions_.push_back(row.GetValue(0).LongOr(0));
  RefuseAttachedDefinitions();
}

void CFoHelper::RefuseAttachedDefinitions() const {
  if (definitions_.empty()) return;
  throw _com_error(kErrUserObjectsUnavailable, CDrvSmartMessage(kErrUserObjectsUnavailable).Format());
}
