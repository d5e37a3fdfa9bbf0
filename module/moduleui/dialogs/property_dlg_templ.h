#pragma once

#include "module/moduleui/dialogs/property_page.h"
#include "module/moduleui/dialogs/property_tab.h"

// The slot of a sheet's tab strip.
inline constexpr UINT kSheetTabStrip = 12320;
// Two commands that stay with the sheet and never reach a page. Read-only mode leaves the control of the
// first alone.
inline constexpr UINT kSheetButton = 12321;
inline constexpr UINT kSheetCommand = 24587;

// The template of a sheet that holds nothing but its tabs. `size` should fit the largest page.
ui::DialogTemplate SheetTemplate(TextView caption, ui::Size size,
                                 std::vector<ui::Item> buttons = ui::OkCancelButtons());

// Makes the dialog base D a sheet of pages of the base P. A derived sheet has its pages as members and adds
// them in its constructor. Commands go to the selected page first, and an error selects its page.
template <class D, class P>
class CFlgPropertyDlgTempl : public D {
 public:
  using Page = P;

  // The page must outlive the sheet's window. It takes the sheet's error list and read-only mode.
  virtual int AddPage(P& page);
  virtual int AddPageAt(P& page, int index);
  virtual void RemovePage(int index) { tab_.RemovePage(index); }
  // Null outside the list.
  P* GetPage(int index) const { return static_cast<P*>(tab_.GetPage(index)); }
  CFlgPropertyTab& tab() { return tab_; }

  void SetReadOnly(bool read_only) override;
  // Refreshes the pages that exist.
  void OnRefreshDlg() override;

  void ShowErrors() override;
  void SendErrorMsgToCtrl(const FLG_OBJECT_ERROR_INFO& record) override;
  void IndicateErrorControl(LONG page, HWND holder, LONG control_id) override;

  bool OnCmdMsg(UINT id, CCmdUI* update) override;
  bool PreTranslateMessage(const ui::Key& key) override;

 protected:
  template <class... Args>
  explicit CFlgPropertyDlgTempl(int initial_page, Args... args) : D(args...) {
    SetUpTab(initial_page);
  }

  // The sheet's own controls are loaded before its first page is made.
  void OnInitDialog() override;
  // The user is about to leave a page; false refuses.
  virtual bool OnSelChanging(int /*current*/) { return true; }
  virtual void OnSelChange(int /*old_index*/, int /*new_index*/) {}
  // Saves the pages that exist, in the order of their tabs.
  void ApplyPages();

 private:
  void SetUpTab(int initial_page);
  void Adopt(P& page);
  void SelectErrorPage(LONG page, HWND holder);

  CFlgPropertyTab tab_;
};

extern template class CFlgPropertyDlgTempl<CFlgDialog, CFlgPropertyPage>;
extern template class CFlgPropertyDlgTempl<CFlgObjectDlg, CFlgObjectPropertyPage>;
