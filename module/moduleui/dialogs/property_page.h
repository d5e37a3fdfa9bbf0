#pragma once

#include "module/moduleui/dialogs/object_dlg.h"

// What a sheet asks of its pages. A page's window is made, and loaded, when its tab is first selected; one
// that was never made is not saved. The caption of its template is the text of its tab.
class PropertyPageHooks {
 public:
  // Saves the controls. A failure is raised and fails the sheet's apply.
  virtual void ApplyPage() = 0;
  // False keeps the page selected.
  virtual bool OnKillActivePage() { return true; }
  // The page has just been shown. False brings the former one back.
  virtual bool OnSetActivePage() { return true; }

 protected:
  ~PropertyPageHooks() = default;
};

// A page of a CFlgPropertyDlg.
class CFlgPropertyPage : public CFlgDialog, public PropertyPageHooks {
 public:
  explicit CFlgPropertyPage(UINT template_id) : CFlgDialog(template_id) {}

  void ApplyPage() override { SaveData(); }
};

// A page of a CFlgObjectPropertyDlg. The object's errors name it by its template id.
class CFlgObjectPropertyPage : public CFlgObjectDlg, public PropertyPageHooks {
 public:
  CFlgObjectPropertyPage(CComFlgObject* object, UINT template_id) : CFlgObjectDlg(object, template_id) {}

  void ApplyPage() override { SaveData(); }
};
