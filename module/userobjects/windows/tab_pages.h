#pragma once

#include "module/moduleui/dialogs/user_tab_pages.h"
#include "platform/com/object.h"

// CLSID_FoTabPages.
class CFoTabPages : public com::Implements<IFoTabPages> {
 public:
  HRESULT CreatePage(IUnknown* bound, CFactoryObjectTabPage& tab, LONG index,
                     std::shared_ptr<CFlgObjectPropertyPage>* page) override;
};
