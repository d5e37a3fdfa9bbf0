#include "module/moduleui/dialogs/tabs/tab_sets.h"

#include "platform/tessaran/errors.h"

namespace {

constexpr std::size_t kMaxGridTabCaption = 50;
// The type of the objects whose fixed tabs must keep their places.
constexpr LONG kQxTypeWithFixedTabs = 714;

}  // namespace

template <class Sheet, class ControlPage, class GridPage>
HRESULT CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::AddControlTab(IDispatch* init_object,
                                                                          const CLSID& control,
                                                                          TextView caption, LONG position) {
  return com::Guarded([&] {
    const auto ordinal = static_cast<LONG>(control_pages_.size());
    auto page = CreateControlPage({init_object, control, CString(caption), ordinal});
    com::Require(page, E_FAIL);
    Insert(*control_pages_.emplace_back(std::move(page)), position);
  });
}

template <class Sheet, class ControlPage, class GridPage>
HRESULT CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::AddGridTab(TextView name, TextView sql,
                                                                       const Variant& /*parameters*/,
                                                                       TextView caption, LONG position) {
  if (caption.size() > kMaxGridTabCaption) return kErrTabCaptionTooLong;
  return com::Guarded([&] {
    auto page = CreateGridPage({CString(name), CString(sql), CString(caption)});
    com::Require(page, E_FAIL);
    Insert(*grid_pages_.emplace_back(std::move(page)), position);
  });
}

template <class Sheet, class ControlPage, class GridPage>
void CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::Insert(typename Sheet::Page& page, LONG position) {
  append_only_ || position < 0 ? sheet_.AddPage(page) : sheet_.AddPageAt(page, position);
}

template <class Sheet, class ControlPage, class GridPage>
HRESULT CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::RemoveTab(LONG index) {
  return com::Guarded([&] {
    if (sheet_.GetPage(index)) sheet_.RemovePage(index);
  });
}

template <class Sheet, class ControlPage, class GridPage>
HRESULT CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::GetActiveTab(LONG* index) {
  return com::Store(index, sheet_.tab().GetCurSel());
}

template <class Sheet, class ControlPage, class GridPage>
HRESULT CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::SetActiveTab(LONG index) {
  if (!sheet_.GetPage(index)) return E_INVALIDARG;
  return com::Guarded([&] { sheet_.tab().SetActivePage(index); });
}

template <class Sheet, class ControlPage, class GridPage>
HRESULT CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::GetTabCount(LONG* count) {
  return com::Store(count, sheet_.tab().GetPageCount());
}

template <class Sheet, class ControlPage, class GridPage>
void CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::SaveGridLayouts() {
  for (const auto& page : grid_pages_) {
    if (page->IsWindow()) page->SaveLayout();
  }
}

template <class Sheet, class ControlPage, class GridPage>
void CTv2ZakladkiBaseImpl<Sheet, ControlPage, GridPage>::Close() {
  ui::RunShowingErrors(nullptr, [this] { SaveGridLayouts(); });
  // Otherwise removing the shown page would open its neighbour.
  sheet_.tab().ClearSelection();
  const auto discard = [this](auto& pages) {
    for (const auto& page : std::exchange(pages, {})) {
      sheet_.tab().RemovePage(sheet_.tab().GetPageIndex(page.get()));
      page->DestroyWindow();
    }
  };
  discard(control_pages_);
  discard(grid_pages_);
}

template class CTv2ZakladkiBaseImpl<CFlgObjectPropertyDlg, CFlgObjectOleControlPage,
                                    CCustomGridObjectPropPage>;
template class CTv2ZakladkiBaseImpl<CFlgPropertyDlg, CFlgOleControlPage, CCustomGridPropPage>;

CFlgObjectPropertyOkno::CFlgObjectPropertyOkno(CComFlgObject& object, CFlgObjectPropertyDlg& sheet)
    : CTv2ZakladkiBaseImpl(sheet, object.GetObjectType() == kQxTypeWithFixedTabs), object_(object) {
  object_.set_tabs(this);
}

std::unique_ptr<CFlgObjectOleControlPage> CFlgObjectPropertyOkno::CreateControlPage(ControlTab tab) {
  return std::make_unique<CFlgObjectOleControlPage>(&object_, std::move(tab));
}

std::unique_ptr<CCustomGridObjectPropPage> CFlgObjectPropertyOkno::CreateGridPage(GridTab tab) {
  return std::make_unique<CCustomGridObjectPropPage>(std::move(tab), &object_);
}

std::unique_ptr<CFlgOleControlPage> CFlgPropertyOkno::CreateControlPage(ControlTab tab) {
  return std::make_unique<CFlgOleControlPage>(std::move(tab));
}

std::unique_ptr<CCustomGridPropPage> CFlgPropertyOkno::CreateGridPage(GridTab tab) {
  return std::make_unique<CCustomGridPropPage>(std::move(tab));
}
