#pragma once

#include "module/api/registries/kp_informator.h"
#include "platform/com/object.h"

class CCoKPInformator : public com::Implements<IKPInformator> {
 public:
  HRESULT ElementyKartotekiPowiazanej(IFlgDataFactory* factory, _Connection* connection, LONG registry_id,
                                      _RecordsetPtr* elements) override;
};
