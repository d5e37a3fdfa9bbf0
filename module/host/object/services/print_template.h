#pragma once

#include <optional>

#include "platform/tessaran/interfaces/data_factory.h"

inline constexpr CLSID CLSID_PrintTemplates = "{7A23A7E7-4C33-4E71-9D59-82826676FD53}";

// The print-template component that a full host may bring.
struct IFlgPrintTemplates : com::Interface<"{82B9E87E-DAA2-4338-90FC-269DCA77337C}"> {
  virtual HRESULT GetDefaultTemplate(LONG kind, LONG* template_id) = 0;
};

// The default template for a kind of printout: the component's, else this computer's, else that of all
// computers. Raises its failures.
std::optional<LONG> GetDefaultPrintTemplate(IFlgDataFactory* factory, LONG kind);
