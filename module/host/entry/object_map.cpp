#include "module/host/entry/object_map.h"

#include <vector>

#include "module/accounts/konto/konto_param.h"
#include "module/api/class_ids.h"

std::span<const ObjectMapEntry> ObjectMap() {
  // clang-format off
  static const std::vector<ObjectMapEntry> entries{
      {CLSID_CoKontoParam, L"Kalvero.ParametryNowegoKonta.1", L"CoKontoParam Class", CreateStandalone<CCoKontoParam>},
  };
  // clang-format on
  return entries;
}
