#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

struct IKPInformator : com::Interface<"{2436F7E4-28A0-492C-827C-F2ECDA7A5854}"> {
  // Id, Nazwa and Analityka of a registry's elements in the current year, the pseudo-element included, as a
  // disconnected recordset. A null argument is E_INVALIDARG.
  virtual HRESULT ElementyKartotekiPowiazanej(IFlgDataFactory* factory, _Connection* connection,
                                              LONG registry_id, _RecordsetPtr* elements) = 0;
};
