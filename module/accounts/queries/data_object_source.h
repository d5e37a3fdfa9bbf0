#pragma once

#include "module/api/accounts/pk_info.h"
#include "module/api/registries/obiekty_kartotekowe.h"
#include "module/host/object/flg_object.h"

// Asks a data object at the time of each query, and must not outlive it.
template <class Queries>
class OverDataObject : public Queries {
 public:
  explicit OverDataObject(const CComFlgObject* object) : object_(object) {}

  _ConnectionPtr GetConnection() const override { return object_->GetConnection(); }
  IFlgDataFactoryPtr GetDataFactory() const override { return object_->factory(); }

 private:
  const CComFlgObject* object_;
};

using CPKInfoFromComFlgObject = OverDataObject<CPKInfo>;
using CObiektyKartotekoweFromComFlgObject = OverDataObject<CObiektyKartotekowe>;
