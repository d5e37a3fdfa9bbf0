#pragma once

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

// The host's components that the company pages hand their entries to. Each works on the company object's
// data set and changes its rows there; S_OK means done, any other result that nothing changed.

// Phones and faxes of the company's address. `owner` and `kind` are 1 and 2 for the company's own.
inline constexpr CLSID CLSID_WprowadzanieTelefonu = "{7A25AE6A-54BA-466A-A94D-57C7E097B47D}";
struct IWprowadzanieTelefonu : com::Interface<"{2A227B9C-24F7-4BF8-B210-88CAEA9A6FF8}"> {
  virtual HRESULT Dodaj(IUnknown* data_set, LONG owner, LONG kind, LONG* new_id) = 0;
  virtual HRESULT Popraw(IUnknown* data_set, LONG owner, LONG kind, LONG id) = 0;
  virtual HRESULT Usun(IUnknown* data_set, LONG owner, LONG kind, LONG id) = 0;
};

// The methods of settling VAT and VAT-UE over time. `part` is the data set of the list; the last period
// is that of the latest declaration already made, which an entry may not reach back before.
struct OkresDeklaracji {
  CString okres;
  LONG rok = 0;
  LONG miesiac = 0;
};
inline constexpr CLSID CLSID_MetodaRozliczeniaVat = "{A1D44B6F-21FE-43E6-A604-85ED2DC02A6C}";
struct IMetodaRozliczeniaVat : com::Interface<"{156DF06F-AF97-4991-AF0A-3B4348AD8A5A}"> {
  virtual HRESULT Dodaj(IUnknown* data_set, IUnknown* instance, LONG part, const OkresDeklaracji& last,
                        LONG* new_id) = 0;
  virtual HRESULT Popraw(IUnknown* data_set, IUnknown* instance, LONG part, const OkresDeklaracji& last,
                         LONG id) = 0;
  virtual HRESULT Usun(IUnknown* data_set, IUnknown* instance, LONG part, const OkresDeklaracji& last,
                       LONG id) = 0;
};
