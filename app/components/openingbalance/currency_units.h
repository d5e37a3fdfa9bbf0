#pragma once

#include "module/api/openingbalance/currency_units.h"
#include "platform/com/object.h"

namespace app {

// The units of module/api/openingbalance/currency_units.h, from sl_Waluta.
class CurrencyUnits final : public com::Implements<ILiczbaJednostekWaluty> {
 public:
  HRESULT PodajLiczbeJednostek(IFlgDataFactory* factory, const Variant& currency, Variant* units) override;
  HRESULT PodajLiczbeJednostekInstancji(IFlgInstance* instance, const Variant& currency,
                                        Variant* units) override;

 private:
  static HRESULT UnitsOf(IUnknown* host, const Variant& currency, Variant* units);
};

}  // namespace app
