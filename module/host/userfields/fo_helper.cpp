#include "module/host/userfields/fo_helper.h"

#include "module/host/userfields/flg_object_fo.h"
#include "platform/ado/transaction_memo.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

void CFoHelper::LoadDefinitions() {
  // Saving many objects in one transaction reads the tabs once.
  static ado::TransactionMemo<std::pair<LONG, LONG>, std::vector<LONG>> memo(
      {L"fo_ZakladkaWlasnaPowiazanie"});
  const _ConnectionPtr connection = host_.GetConnection();
  const LONG type = host_.GetObjectType();
  const LONG type_ex = host_.GetObjectTypeEx();
  definitions_ = memo.Get(connection, {type, type_ex}, [&] {
    std::vector<LONG> read;
    const _RecordsetPtr attached =
        Select(connection,
               L"select distinct fozp_IdDefinicji from fo_ZakladkaWlasnaPowiazanie "
               L"where fozp_ObiektTyp = %ld and fozp_ObiektTypEx = %ld",
               type, type_ex);
    for (_Recordset& row : CRsRange(attached)) read.push_back(row.GetValue(0).LongOr(0));
    return read;
  });
  RefuseAttachedDefinitions();
}

void CFoHelper::RefuseAttachedDefinitions() const {
  if (definitions_.empty()) return;
  throw _com_error(kErrUserObjectsUnavailable, CDrvSmartMessage(kErrUserObjectsUnavailable).Format());
}
