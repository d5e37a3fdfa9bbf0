#pragma once

#include <functional>
#include <memory>

#include "module/moduleui/dialogs/embedded_script_object.h"
#include "module/moduleui/dialogs/property_dlg_templ.h"
#include "module/moduleui/dialogs/tabs/tv2_zakladki.h"

// A sheet without a data object.
class CFlgPropertyDlg : public CFlgPropertyDlgTempl<CFlgDialog, CFlgPropertyPage> {
 public:
  using ScriptObjectMaker = std::function<std::unique_ptr<EmbeddedScriptObject>(CFlgPropertyDlg& sheet)>;

  explicit CFlgPropertyDlg(UINT template_id, CWnd* owner = nullptr, int initial_page = 0)
      : CFlgPropertyDlgTempl(initial_page, template_id, owner) {}

  // What scripts add their tabs through; null while there is no window.
  _Tv2Zakladki* tabs() const { return tabs_.get(); }
  // The tabs as a script sees them. Made on first use and kept.
  com::Ptr<IDispatch> GetTabsScriptObject(const ScriptObjectMaker& make);
  // A tab that shows a script's control has been selected.
  virtual void OnControlPageActivated() {}

  void OnDestroy() override;

 protected:
  void OnInitDialog() override;
  // SaveData, the pages, CheckData, the errors, BeforeUpdate, OnUpdate.
  bool HandleApply() override;
  // It may add to errors(). A failure keeps the dialog open.
  virtual HRESULT CheckData() { return S_OK; }

 private:
  std::unique_ptr<_Tv2Zakladki> tabs_;
  std::unique_ptr<EmbeddedScriptObject> tabs_script_object_;
};
