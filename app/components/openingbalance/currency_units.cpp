#include "app/components/openingbalance/currency_units.h"

#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {

HRESULT CurrencyUnits::PodajLiczbeJednostek(IFlgDataFactory* factory, const Variant& currency,
                                            Variant* units) {
  return UnitsOf(factory, currency, units);
}

HRESULT CurrencyUnits::PodajLiczbeJednostekInstancji(IFlgInstance* instance, const Variant& currency,
                                                     Variant* units) {
  return UnitsOf(instance, currency, units);
}

HRESULT CurrencyUnits::UnitsOf(IUnknown* host, const Variant& currency, Variant* units) {
  return com::Guarded([&] {
    if (!units) return E_POINTER;
    if (currency.vt() != VT_BSTR || currency.text().empty()) return E_INVALIDARG;
    const Variant found = SelectValue(SelectConnection(host),
                                      L"SELECT wl_LiczbaJednostek FROM sl_Waluta WHERE wl_Symbol = '%ls'",
                                      SqlOkStringW(currency.text()));
    if (found.IsNull()) {
      return com::Fail(E_INVALIDARG, base::Format(L"Nie ma waluty o symbolu „%ls”.", currency.text()));
    }
    return com::Store(units, Variant(found.ToLong()));
  });
}

}  // namespace app
