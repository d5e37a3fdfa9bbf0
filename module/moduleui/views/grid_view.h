#pragma once

#include "module/host/lists/flag_support.h"
#include "module/moduleui/grids/grid_helper.h"
#include "module/moduleui/views/comm_op_helper.h"
#include "module/moduleui/views/service_view.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The menu item of a list's printout, for a view that calls SetPrintsList.
ui::MenuItem PrintListMenuItem();

// A view whose work area is one list of data objects. The constructor of a derived view configures
// container(), fills the entries (SetEntry) and names its panes.
//
// The commands of the six ranges run the helper's operations on the current row, and all but adding are
// disabled without one. The list shows the rows that meet the filter pane's condition and the view's own.
class CFlgGridView : public CFlgServiceView,
                     public CFlgGridViewCommOpHelper,
                     public CErpSingleGridHelper,
                     public CGridEvents {
 public:
  explicit CFlgGridView(CComFlgService& service);
  ~CFlgGridView() override;

  CListCnt& container() { return container_; }
  // Nothing without a current row.
  std::optional<Variant> CurrentId() const;

  CErpGridHelper* GetGridHelper() override { return this; }
  void Refresh() override;
  // The base answers the list's title.
  CString GetTitleText() const override { return container_.GetTitle(); }
  void OnUpdateView() override;
  void OnRefresh(const REFRESH_DATA& notice) override;
  void SetContextMenu(LONG subview, ui::Menu menu, UINT default_command) override;
  bool PreTranslateMessage(const ui::Key& key) override;
  // An override must call this one.
  void OnGridSelectionChanged() override;

 protected:
  // Switches on the flag column, the flag commands and their keys. `flags` is a member of the derived view.
  void SetFlagSupport(CUtFlagSupport& flags);
  // Registers a command that is enabled only with a current row, and gets that row's id.
  void OnRowCommand(UINT command, std::function<void(const Variant& id)> run);
  // For a list whose objects have no printout of their own: the print commands print the list itself, as it
  // is filtered and sorted, also without a current row.
  void SetPrintsList();

  // The base answers the filter pane's condition.
  virtual CString GetGridCondition();
  // The column that a limit to selected ids applies to.
  virtual CString GetKeyColumn() const { return L"pr_Id"; }

  // The base answers the container's name.
  CString GetConfigName() const override { return container_.GetName(); }
  void CreateWorkArea() override;

 private:
  void RegisterObjectCommands();
  void RegisterListCommands();
  CString CompleteCondition(const CString& own) const;
  void TakeFilter();
  void ShowRowInformation();
  LONG RereadRow(LONG row);
  void PrintList();

  CListCnt container_;
  CUtFlagSupport* flags_ = nullptr;
};
