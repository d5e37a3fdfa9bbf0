#pragma once

#include <memory>

#include "module/host/userfields/fo_definition.h"
#include "module/moduleui/dialogs/property_page.h"

// Makes the pages of user-defined tabs (module/userobjects/windows). Reached by class id, since the sheets
// of data objects lie below the field dialogs.
inline constexpr CLSID CLSID_FoTabPages = "{CDCF6ABC-555A-4C0C-A4D0-96BF67565045}";
struct IFoTabPages : com::Interface<"{DACD0C6B-2C73-47CB-9E55-BD9C41D7AE68}"> {
  // A page that shows `tab`, bound to the user-defined object that keeps the host's row of values. `index`
  // is the page's place among the sheet's tabs. The tab must outlive the page.
  virtual HRESULT CreatePage(IUnknown* bound, CFactoryObjectTabPage& tab, LONG index,
                             std::shared_ptr<CFlgObjectPropertyPage>* page) = 0;
};
