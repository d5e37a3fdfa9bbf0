#include "module/userobjects/windows/tab_pages.h"

#include "module/userobjects/windows/object_page.h"

HRESULT CFoTabPages::CreatePage(IUnknown* bound, CFactoryObjectTabPage& tab, LONG index,
                                std::shared_ptr<CFlgObjectPropertyPage>* page) {
  if (!page) return E_POINTER;
  return com::Guarded([&] {
    auto made = std::make_shared<CFactoryObjectCustomPage>(bound);
    made->SetElement(&tab);
    made->set_page_index(index);
    *page = std::move(made);
  });
}
