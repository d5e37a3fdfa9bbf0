#pragma once

#include <array>

#include "module/api/registries/kp_dodaj_param.h"
#include "platform/com/error.h"
#include "platform/com/object.h"

class CCoKPDodajParam : public com::Implements<IKPDodajParam> {
 public:
  CCoKPDodajParam() { values_.fill(Variant::Null()); }

  HRESULT get_Param(tagKPDodajParamType parameter, Variant* value) override {
    return IsKnown(parameter) ? com::Store(value, values_[parameter], E_INVALIDARG) : E_INVALIDARG;
  }

  HRESULT put_Param(tagKPDodajParamType parameter, const Variant& value) override {
    return IsKnown(parameter) ? com::Store(&values_[parameter], value.Target()) : E_INVALIDARG;
  }

 private:
  static bool IsKnown(tagKPDodajParamType parameter) { return parameter >= 0 && parameter < kpdptCOUNT; }

  std::array<Variant, kpdptCOUNT> values_;
};
