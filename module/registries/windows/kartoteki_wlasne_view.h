#pragma once

#include "module/host/lists/flag_support.h"
#include "module/moduleui/panes/filter_combo.h"
#include "module/moduleui/panes/filter_pane.h"
#include "module/moduleui/panes/title_wnd.h"
#include "module/moduleui/views/grid_view.h"

class CKartotekiWlasneSvcTitle : public CFlgTitleWnd {
 public:
  CKartotekiWlasneSvcTitle();
};

class CKartotekiWlasneSvcFilter : public CFlgFilterDlg {
 public:
  explicit CKartotekiWlasneSvcFilter(CUtFlagSupport& flags);

 private:
  FilterChoice kind_;
  CFilterFlagaImpl flag_;
};

// The list of all registries of the company.
class CKartotekiWlasneSvcView : public CFlgGridView {
 public:
  explicit CKartotekiWlasneSvcView(CComFlgService& service);

  // The menus "Kartoteka" and "Operacje".
  static ui::Menu MainMenu();

  CString GetTitleText() const override;
  LONG GetViewValue() const override;

  // Each takes the class of the registry in the current row.
  HRESULT ExecEdit(const Variant& id, UINT command) override;
  HRESULT ExecDelete(const Variant& id, UINT command) override;
  HRESULT ExecShow(const Variant& id, UINT command) override;

 private:
  void ConfigureList();
  void RegisterCommandRights();
  void SetBlocked(LONG id, bool blocked);

  CUtFlagSupport flags_;
  CKartotekiWlasneSvcTitle title_;
  CKartotekiWlasneSvcFilter filter_{flags_};
};
