#include "platform/tessaran/stores/view_config.h"

#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

CString MakeSQLForViewCfg(TextView section, LONG user_id, LONG module_id) {
  if (section.empty()) return {};
  return SqlText(
      L"SELECT * FROM drv_ViewConfig WHERE vwcg_Section='%ls' AND vwcg_User=%ld AND vwcg_Service=%ld",
      SqlOkStringW(section), user_id, module_id);
}

ViewCfg LoadViewCfg(_Connection* connection, const ViewCfgKey& key) {
  const CString sql = MakeSQLForViewCfg(key.section, key.user_id, key.module_id);
  const _RecordsetPtr rs = sql.empty() ? nullptr : OpenRSForScan(connection, sql);
  if (!rs || rs->IsEOF()) return {com::MakeMemoryStream(), com::MakeMemoryStream()};
  return {StreamFromRs(rs, L"vwcg_Data"), StreamFromRs(rs, L"vwcg_FiltersData")};
}

void SaveViewCfg(_Connection* connection, const ViewCfgKey& key, const ViewCfg& config) {
  const CString sql = MakeSQLForViewCfg(key.section, key.user_id, key.module_id);
  if (sql.empty()) return;
  _RecordsetPtr rs;
  com::Check(OpenRS(connection, rs, sql, adOpenKeyset, adLockOptimistic));
  if (rs->IsEOF()) {
    rs->AddNew();
    rs->PutValue(L"vwcg_Section", key.section);
    rs->PutValue(L"vwcg_User", key.user_id);
    rs->PutValue(L"vwcg_Service", key.module_id);
  }
  if (config.data) StreamToRs(config.data, rs, L"vwcg_Data");
  if (config.filters) StreamToRs(config.filters, rs, L"vwcg_FiltersData");
  rs->Update();
}
