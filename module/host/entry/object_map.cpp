#include "module/host/entry/object_map.h"

#include <vector>

#include "module/accounts/konto/konto.h"
#include "module/accounts/konto/konto_param.h"
#include "module/accounts/parameters/konta_specjalne.h"
#include "module/accounts/parameters/konta_syntetyczne.h"
#include "module/api/class_ids.h"
#include "module/registries/linking/karoteki_powiazane_konta.h"

std::span<const ObjectMapEntry> ObjectMap() {
  // clang-format off
  static const std::vector<ObjectMapEntry> entries{
      {CLSID_CoKontaSpecjalne, L"Borvalin.KontaSpecjalne.1", L"CoKontaSpecjalne Class", CreateStandalone<CCoKontaSpecjalne>},
      {CLSID_CoKontaSyntetyczne, L"Kalvero.KontaSyntetyczne.1", L"CoKontaSyntetyczne Class", CreateStandalone<CCoKontaSyntetyczne>},
      {CLSID_CoKonto, L"Kalvero.Konto.1", L"CoKonto Class", CreateStandalone<CCoKonto>},
      {CLSID_CoKontoParam, L"Kalvero.ParametryNowegoKonta.1", L"CoKontoParam Class", CreateStandalone<CCoKontoParam>},
      {CLSID_CoKarotekiPowiazaneKonta, L"Kalvero.Import.KarotekiPowiazaneKonta.1", L"CoKarotekiPowiazaneKonta Class", CreateStandalone<CCoKarotekiPowiazaneKonta>},
  };
  // clang-format on
  return entries;
}
