#pragma once

#include <map>

#include "module/host/lists/flag_support.h"
#include "module/host/lists/flg_lookup.h"
#include "module/moduleui/grids/grid_helper.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The dialog of a look-up: a list from which the user picks a row. The constructor of a derived dialog
// configures container(); its template has the slot `grid_id`, IDOK and IDCANCEL. Enter and a double click
// choose the row unless the container is given another default command.
class CFlgLookupDlg : public CFlgDialog, public CErpSingleGridHelper, public LookupWindow {
 public:
  // The answer of a run over the dialog itself.
  static constexpr int kNotRun = -1;

  CFlgLookupDlg(UINT template_id, CWnd* owner, CComFlgLookup& lookup, UINT grid_id);
  ~CFlgLookupDlg() override;

  // One run, after which the window is destroyed and its profile saved.
  int DoModal() override;
  // Keeps the window for the next run; end with DestroyWindow.
  int RunModal(CWnd* owner);
  // What the search field starts with. At first it is the look-up's search text.
  void SetSearchText(TextView text) { search_text_ = text; }

  CListCnt& container() { return container_; }

  CWnd& AsWindow() final { return *this; }
  void OnRefresh(const REFRESH_DATA& notice) final;
  void RunPendingRefreshes() final;
  void RefreshAll() { OnRefresh({}); }

  void OnShowWindow(bool shown) override;
  bool PreTranslateMessage(const ui::Key& key) override;
  bool OnCmdMsg(UINT id, CCmdUI* update) override;

 protected:
  CComFlgLookup& lookup() const { return lookup_; }
  // The classes whose changes make the list be read again.
  void SetObjectTypes(std::vector<CLSID> types) { object_types_ = std::move(types); }
  // Switches on the flag column, the flag commands and their keys. `flags` is a member of the derived dialog.
  void SetFlagSupport(CUtFlagSupport& flags);
  // Registers a command that is enabled only with a current row, and gets that row's id.
  void OnRowCommand(UINT command, std::function<void(const Variant& id)> run);
  // The right that a command needs. Without it, the command's buttons look disabled; the command stays
  // enabled, so that its key or menu item says why it is refused.
  void SetCommandRight(UINT command, LONG right) { command_rights_[command] = right; }
  bool HasRight(LONG right) const;

  virtual void Refresh(const REFRESH_DATA& notice);
  // Hands the current row to the look-up. False when there is none.
  virtual bool TakeSelection();

  // Creates and reads the list. An override sets the container's condition and then calls this one.
  void SubclassControls() override;
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void LoadCustomFiltersCfg(IStream* stream) override { CErpGridHelper::LoadCustomFiltersCfg(stream); }
  void SaveCustomFiltersCfg(IStream* stream) override { CErpGridHelper::SaveCustomFiltersCfg(stream); }

 private:
  // Shows a failure of the look-up's show hook. True when the hook lets the dialog go on.
  bool HookAllows(HRESULT answer);
  bool HookAllowsButton(LONG button);

  CComFlgLookup& lookup_;
  UINT grid_id_;
  CListCnt container_;
  CString search_text_;
  std::vector<CLSID> object_types_;
  std::vector<REFRESH_DATA> pending_refreshes_;
  CUtFlagSupport* flags_ = nullptr;
  std::map<UINT, LONG> command_rights_;
};
