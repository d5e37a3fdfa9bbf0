#pragma once

#include <memory>

#include "module/moduleui/dialogs/object_property_dlg.h"
#include "module/moduleui/dialogs/property_dlg.h"
#include "module/moduleui/dialogs/tabs/custom_grid_page.h"
#include "module/moduleui/dialogs/tabs/ole_control_page.h"

// The tab set of a sheet. It owns the pages that it adds, also the removed ones, because a control may remove
// its own tab.
template <class Sheet, class ControlPage, class GridPage>
class CTv2ZakladkiBaseImpl : public _Tv2Zakladki {
 public:
  HRESULT AddControlTab(IDispatch* init_object, const CLSID& control, TextView caption,
                        LONG position) override;
  HRESULT AddGridTab(TextView name, TextView sql, const Variant& parameters, TextView caption,
                     LONG position) override;
  HRESULT RemoveTab(LONG index) override;
  HRESULT GetActiveTab(LONG* index) override;
  HRESULT SetActiveTab(LONG index) override;
  HRESULT GetTabCount(LONG* count) override;
  void SaveGridLayouts() override;
  void Close() override;

 protected:
  // With `append_only` the positions that scripts ask for are ignored.
  CTv2ZakladkiBaseImpl(Sheet& sheet, bool append_only) : sheet_(sheet), append_only_(append_only) {}

  virtual std::unique_ptr<ControlPage> CreateControlPage(ControlTab tab) = 0;
  virtual std::unique_ptr<GridPage> CreateGridPage(GridTab tab) = 0;

 private:
  void Insert(typename Sheet::Page& page, LONG position);

  Sheet& sheet_;
  bool append_only_;
  std::vector<std::unique_ptr<ControlPage>> control_pages_;
  std::vector<std::unique_ptr<GridPage>> grid_pages_;
};

extern template class CTv2ZakladkiBaseImpl<CFlgObjectPropertyDlg, CFlgObjectOleControlPage,
                                           CCustomGridObjectPropPage>;
extern template class CTv2ZakladkiBaseImpl<CFlgPropertyDlg, CFlgOleControlPage, CCustomGridPropPage>;

// It is the object's tab set for as long as it lives.
class CFlgObjectPropertyOkno : public CTv2ZakladkiBaseImpl<CFlgObjectPropertyDlg, CFlgObjectOleControlPage,
                                                           CCustomGridObjectPropPage> {
 public:
  CFlgObjectPropertyOkno(CComFlgObject& object, CFlgObjectPropertyDlg& sheet);
  ~CFlgObjectPropertyOkno() override { object_.set_tabs(nullptr); }

 protected:
  std::unique_ptr<CFlgObjectOleControlPage> CreateControlPage(ControlTab tab) override;
  std::unique_ptr<CCustomGridObjectPropPage> CreateGridPage(GridTab tab) override;

 private:
  CComFlgObject& object_;
};

class CFlgPropertyOkno
    : public CTv2ZakladkiBaseImpl<CFlgPropertyDlg, CFlgOleControlPage, CCustomGridPropPage> {
 public:
  explicit CFlgPropertyOkno(CFlgPropertyDlg& sheet) : CTv2ZakladkiBaseImpl(sheet, false) {}

 protected:
  std::unique_ptr<CFlgOleControlPage> CreateControlPage(ControlTab tab) override;
  std::unique_ptr<CCustomGridPropPage> CreateGridPage(GridTab tab) override;
};
