#include "module/accounts/linking/link_preview.h"

#include "module/accounts/linking/link.h"

CString PodgladNumeruKonta(TextView number, const IPKInfo* chart, const IKartotekiInfo* registries) {
  CString preview(number);
  for (const LONG id : RegistryIds(registries))
    preview += L'-' + CString(chart->DlugoscAnalitykiObjKP(id), L'8');
  return preview;
}

LONG PoliczKonta(const IPKInfo* chart, const IKartotekiInfo* registries, LONG year_id) {
  std::vector<LONG> counts;
  for (const LONG id : RegistryIds(registries)) counts.push_back(chart->IleElementowKartoteki(id, year_id));
  return CountLinkedAccounts(counts);
}
