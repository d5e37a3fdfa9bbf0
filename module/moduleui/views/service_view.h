#pragma once

#include <map>

#include "module/moduleui/panes/filter_pane.h"
#include "module/moduleui/panes/title_wnd.h"
#include "module/moduleui/service/flg_service.h"
#include "module/moduleui/views/assoc_svc.h"
#include "platform/tessaran/stores/view_config.h"

class CErpGridHelper;

// The window of a service: a title strip and a filter pane above a work area. It routes commands and keys,
// runs the service's functions and reports, and keeps its layout for each user.
//
// A command goes to the view, the service, the child that has the focus, and then the panes and the other
// command targets.
class CFlgServiceView : public CWnd {
 public:
  explicit CFlgServiceView(CComFlgService& service);

  CComFlgService& service() const { return service_; }
  IFlgInstance* instance() const { return instance_; }
  _ConnectionPtr GetConnection() const { return ActiveConnection(instance_); }
  // Null when the view has none.
  CFlgFilterDlg* GetFilterPane() const { return filter_pane_; }
  virtual CErpGridHelper* GetGridHelper() { return nullptr; }

  // Reads the work area's data again.
  virtual void Refresh() {}
  // A further SQL condition on what is shown. Setting it refreshes.
  void SetCondition(TextView condition);
  const CString& GetCondition() const { return condition_; }

  // Called by the service.

  // Creates the window in a slot of `parent`. Failures are raised.
  void Create(CWnd& parent, UINT slot_id);
  virtual CString GetTitleText() const { return {}; }
  // At each activation.
  virtual void OnUpdateView() {}
  virtual HRESULT OnDeactivate() { return S_OK; }
  virtual HRESULT OnQueryState() { return S_OK; }
  virtual void OnRefresh(const REFRESH_DATA& notice);
  // A stored context menu. The default command is 0 when there is none.
  virtual void SetContextMenu(LONG /*subview*/, ui::Menu /*menu*/, UINT /*default_command*/) {}
  // Stored shortcuts, which come before all other keys of the view.
  void SetExtraAccelerators(ui::Accelerators keys) { extra_keys_ = std::move(keys); }
  bool EnterEdits() const { return standard_keys_.enter_edits; }
  // For what a host and a particular view have to say to each other.
  virtual LONG GetViewValue() const { return 0; }
  virtual std::pair<CString, CString> GetViewTexts() const { return {}; }
  virtual void SetViewText(TextView /*text*/) {}
  virtual HRESULT OnNotifyView(LONG /*code*/, LONG /*first*/, LONG /*second*/) { return E_INVALIDARG; }

  bool OnCmdMsg(UINT id, CCmdUI* update) override;
  bool PreTranslateMessage(const ui::Key& key) override;
  bool OnContextMenu(std::optional<ui::Point> position) override;
  void SetFocus() override;
  // An override must call this one.
  void OnDestroy() override;
  void PostNcDestroy() final;

 protected:
  // F3 shows, Delete deletes, Ctrl+P prints, Insert and Ctrl+N add.
  struct StandardKeys {
    bool enabled = true;
    bool add = true;
    bool enter_edits = false;
  };

  // For the constructor of a derived view. The panes are its members; their windows are made with the view's.
  void SetTitlePane(CFlgTitleWnd& pane) { title_pane_ = &pane; }
  void SetFilterPane(CFlgFilterDlg& pane) { filter_pane_ = &pane; }
  // They come before the standard keys.
  void AddServiceAccelerators(const ui::Accelerators& keys);
  void SetStandardKeys(const StandardKeys& keys) { standard_keys_ = keys; }
  void SetHelpTopic(TextView topic);
  void SetLayoutVersion(LONG version) { layout_version_ = version; }
  void AddCommandTarget(CCmdTarget& target) { command_targets_.push_back(&target); }
  // The right that a command needs. Without it, the command's buttons look disabled; the command stays
  // enabled and refuses in words, so that a key pressed or a menu item chosen says why.
  void SetCommandRight(UINT command, LONG right) { command_rights_[command] = right; }

  // Places the work area in the slot kWorkAreaId. The layout has been loaded and the panes exist.
  virtual void CreateWorkArea() {}

  // The section under which the layout is kept; empty keeps none.
  virtual CString GetConfigName() const { return {}; }
  // The stream is null when nothing is saved. After a load that raises, the load is repeated with null. The
  // base leaves both to the filter pane.
  virtual void LoadLayoutData(IStream* stream, LONG version);
  // False saves nothing.
  virtual bool SaveLayoutData(IStream* stream);

  bool IsLimitedToIds() const;
  // Adds the limit to the instance's selected ids, when the view has one.
  CString LimitConditionToIds(const CString& condition, TextView key_column) const;

 private:
  bool Route(UINT id, CCmdUI* update);
  bool IsRefused(UINT id) const;
  void RegisterFunctionCommands();
  void CreatePanes();
  ui::Accelerators BuildStandardAccelerators() const;
  ViewCfgKey LayoutKey() const;
  void LoadLayout();
  void SaveLayout();

  void UpdateFunctionCommand(CCmdUI& state);
  void RunParamFunction(UINT id);
  void RunFunctionAsObject(const ParamFunction& function);
  void RunFunction(const ParamFunction& function);
  void RunReport(UINT id);

  CComFlgService& service_;
  com::Ptr<IFlgWnd> frame_;
  IFlgInstancePtr instance_;
  CFlgAssocSvc assoc_svc_;

  CFlgTitleWnd* title_pane_ = nullptr;
  CFlgFilterDlg* filter_pane_ = nullptr;
  std::vector<CCmdTarget*> command_targets_;
  std::map<UINT, LONG> command_rights_;
  StandardKeys standard_keys_;
  ui::Accelerators extra_keys_;
  ui::Accelerators service_keys_;
  LONG layout_version_ = 1;
  CString condition_;
  bool created_ = false;
};
