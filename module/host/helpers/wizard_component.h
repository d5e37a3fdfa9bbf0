#pragma once

#include "platform/ado/ado.h"

inline constexpr CLSID CLSID_WizardComponent = "{7C8927F4-C0B2-4AF5-AFFF-B140E3FD34AF}";

// The product family's wizard, which may take a step of the first start over.
struct IFlgWizardComponent : com::Interface<"{65154F0E-6307-4772-916C-002FEEBE5F33}"> {
  // Either answer says that it did: a count other than 0, or true.
  virtual HRESULT Run(_Connection* connection, TextView user, LONG request, LONG* count, bool* handled) = 0;
};

// Whether the wizard took the accounting program's step over. False without a host; raises when the wizard
// cannot be created.
bool UruchomKomponentKreatora(IUnknown* host);
