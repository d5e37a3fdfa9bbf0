#pragma once

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/tessaran/errors.h"

// The host's components that the pages of a company's first start open. Those of phones and VAT methods
// work on the company object's data set (IFlgDataSet) and change its rows there, for the set-up to save;
// S_OK means done, S_FALSE that the user gave up, and a failure that nothing changed.

// Phones and faxes of an address. `owner` is the id of the object that the address belongs to and `kind`
// its adr_TypAdresu: 1 and 2 for the company's seat.
inline constexpr CLSID CLSID_WprowadzanieTelefonu = "{7A25AE6A-54BA-466A-A94D-57C7E097B47D}";
struct IWprowadzanieTelefonu : com::Interface<"{2A227B9C-24F7-4BF8-B210-88CAEA9A6FF8}"> {
  virtual HRESULT Dodaj(IUnknown* data_set, LONG owner, LONG kind, LONG* new_id) = 0;
  virtual HRESULT Popraw(IUnknown* data_set, LONG owner, LONG kind, LONG id) = 0;
  virtual HRESULT Usun(IUnknown* data_set, LONG owner, LONG kind, LONG id) = 0;
};

// The methods of settling VAT and VAT-UE over time, each from a quarter of a year on. `part` is the data set
// of the list: vat_MetodaRozl or vat_MetodaRozlUE. The last period is that of the latest declaration already
// made, which an entry may not reach back into; a year of 0 means none, and -1 one whose end is unknown.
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
// A declaration already covers the entry: it can be neither changed, nor moved into a declared period, nor
// deleted.
inline constexpr HRESULT kErrMetodaVatZadeklarowana = com::Code(0x8004104D);
inline constexpr HRESULT kErrUsuniecieMetodyVat = com::Code(0x80040FAD);
inline constexpr HRESULT kErrUsuniecieMetodyVatUe = com::Code(0x800414F8);

// The host's data objects of a tax office and of a natural person, whose add buttons stand beside their
// lists. New gives a tax office the kind of institution (is_Rodzaj) as a number; a person takes nothing.
inline constexpr CLSID CLSID_UrzadSkarbowy = "{0115BE63-1084-439A-9938-A31DF11D8B70}";
inline constexpr CLSID CLSID_OsobaFizyczna = "{271371D7-CED6-4753-9BFE-88DF72C07CDA}";
