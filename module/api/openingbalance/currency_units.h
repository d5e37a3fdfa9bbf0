#pragma once

#include "platform/com/variant.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/interfaces/instance.h"

// How many units of a currency its rates are given for: 100 for the forint, 1 for most. The home currency
// "PLN" has 1. A currency is given as its symbol; the answer is a VT_I4. An unknown symbol is refused with
// E_INVALIDARG.
inline constexpr CLSID CLSID_LiczbaJednostekWaluty = "{AD216C6F-8AC5-4682-8108-020EE23DF3A3}";

struct ILiczbaJednostekWaluty : com::Interface<"{21F74A6E-6D39-48FD-9FA3-4014EAF6E2FD}"> {
  // As the script objects of a balance's batches ask, with the balance's data factory.
  virtual HRESULT PodajLiczbeJednostek(IFlgDataFactory* factory, const Variant& currency, Variant* units) = 0;
  // As the dialogs ask, with the running instance.
  virtual HRESULT PodajLiczbeJednostekInstancji(IFlgInstance* instance, const Variant& currency,
                                                Variant* units) = 0;
};
