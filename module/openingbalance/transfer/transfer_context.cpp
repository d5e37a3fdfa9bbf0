#include "module/openingbalance/transfer/transfer_context.h"

#include <algorithm>

#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

CString CPrzenoszenieBOKontekst::WarunekKontRozrachunkowych(_Connection* connection) const {
  Execute(connection,
          L"IF object_id('tempdb..#tmp_BOKontaRoz') IS NOT NULL DROP TABLE #tmp_BOKontaRoz CREATE TABLE "
          L"#tmp_BOKontaRoz ( IDENT INT NOT NULL )");
  com::Require(konta, E_POINTER);
  const _RecordsetPtr settlement_accounts = konta->Clone();
  settlement_accounts->PutFilter(L"ko_Rozrachunkowe = 1");
  for (_Recordset& account : CRsRange(settlement_accounts)) {
    const LONG id = account.GetValue(L"ko_Id").ToLong();
    if (std::ranges::find(wybrane_konta, id) != wybrane_konta.end())
      Execute(connection, L"INSERT INTO #tmp_BOKontaRoz ( IDENT ) VALUES( %ld )", id);
  }
  return L"PK1.ko_Id IN ( SELECT IDENT FROM #tmp_BOKontaRoz )";
}
