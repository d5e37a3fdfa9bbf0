#pragma once

#include <memory>

#include "module/moduleui/dialogs/property_dlg_templ.h"
#include "module/moduleui/dialogs/tabs/tv2_zakladki.h"

class CComFlgObjectFO;

// The sheet of a data object. While it is open the object has a tab set, through which scripts and the
// controllers of its form file add tabs.
//
//   class CKasaDlg : public CFlgObjectPropertyDlg {
//    public:
//     CKasaDlg(CCoKasa& kasa, CWnd* owner) : CFlgObjectPropertyDlg(&kasa, kKasaDialog, owner), main_(kasa) {
//       AddPage(main_);
//     }
//     ui::DialogTemplate Template() const override { return SheetTemplate(L"Kasa", {520, 380}); }
//    private:
//     CKasaPage main_;
//   };
class CFlgObjectPropertyDlg : public CFlgPropertyDlgTempl<CFlgObjectDlg, CFlgObjectPropertyPage> {
 public:
  CFlgObjectPropertyDlg(CComFlgObject* object, UINT template_id, CWnd* owner = nullptr, int initial_page = 0)
      : CFlgPropertyDlgTempl(initial_page, object, template_id, owner) {}

  // The tabs of the user-defined objects that are attached to the object's type. They follow the fixed pages.
  virtual void LoadUserTabs(CComFlgObject* object);
  // Removes the last `count` of them; nothing when there are fewer.
  virtual void RemoveUserTabs(int count);
  virtual int GetUserTabCount() const { return static_cast<int>(user_tabs_.size()); }

  void OnDestroy() override;

 protected:
  using UserTabs = std::vector<std::shared_ptr<CFlgObjectPropertyPage>>;

  void OnInitDialog() override;
  void SaveAllControls() override;
  // An override must call this one.
  void OnSelChange(int old_index, int new_index) override;

  // A page for each tab of each definition attached to the host, bound to the host's object of that
  // definition, in the order of attachment and of the tabs.
  virtual UserTabs CreateUserTabs(CComFlgObjectFO& host);
  virtual void OnEnterUserTabs() {}
  virtual void OnLeaveUserTabs() {}

 private:
  bool IsUserTab(int index) const;

  // Null in a second sheet on the same object.
  std::unique_ptr<_Tv2Zakladki> tabs_;
  UserTabs user_tabs_;
};
