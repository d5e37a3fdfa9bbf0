#pragma once

#include <memory>

#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/stores/view_config.h"
#include "platform/tessaran/windows/grid/base_grid.h"
#include "platform/ui/window.h"

// Commands of the container.
inline constexpr UINT kCmdGridFilter = 20465;
inline constexpr UINT kCmdGridFind = 20466;
inline constexpr UINT kCmdGridSelectAll = 20467;
inline constexpr UINT kCmdGridClearFilter = 20468;
inline constexpr UINT kCmdGridRefresh = 20469;
inline constexpr UINT kCmdGridStandardFilter = 20470;
inline constexpr UINT kCmdGridFlagComment = 20471;
inline constexpr UINT kCmdGridFitColumns = 20472;
inline constexpr UINT kCmdGridDefaultLayout = 20473;
// Plus the index of a column: show or hide it, sort by it.
inline constexpr UINT kCmdGridToggleColumn = 21504;
inline constexpr UINT kCmdGridSortColumn = 22528;
inline constexpr UINT kMaxGridColumns = 1024;
// Plus the index of an entry of AddContextMenuEntry.
inline constexpr UINT kCmdGridExtraEntry = 32679;
inline constexpr UINT kMaxGridExtraEntries = 1000;

// Messages to the container's parent: show the comment of the current row's flag; fill the choices of the
// flag column anew.
inline constexpr UINT kMsgGridShowComment = 0x8011;
inline constexpr UINT kMsgGridRebuildFlags = 0x8032;

class CGridEvents {
 public:
  virtual ~CGridEvents() = default;

  // The list was read, or a row was added, changed or removed.
  virtual void OnGridRowsChanged() {}
  // The current row or the selection may differ. It also follows every change of the rows.
  virtual void OnGridSelectionChanged() {}
  // The cursor has come to rest: the time for work that is too slow for every key press.
  virtual void OnGridRowSettled() {}
};

// The window around a grid: it reads the list that its descriptors stand for and gives it sorting, finding,
// filters, a context menu and a layout that is saved for each user. Configure it, then call Init.
//
// Keys: typing, F7 and Ctrl+F find, F8 filters, F5 refreshes, Ctrl+A selects all, Enter runs the default
// command.
class CBaseCnt : public CWnd {
 public:
  CBaseCnt();
  ~CBaseCnt() override;

  // The tables are copied. Without an instance or a name no layout is saved; the instance also gives the
  // connection. Over a supplied recordset `tables` only names the key and may be empty, and empty `columns`
  // are made from the recordset's fields.
  void SetConfig(const CDrvListInfo& list, std::span<const CDrvColInfo> columns,
                 std::span<const CDrvTableInfo> tables, IFlgInstance* instance, TextView name);
  CBaseCustGridCfg& GetConfig() { return config_; }
  const CBaseCustGridCfg& GetConfig() const { return config_; }
  // Shows the columns as `config` now has them. The list is read again if asked, or if a column needs it.
  void ApplyConfiguration(const CBaseCustGridCfg& config, bool reload = false);
  // Layouts are kept apart for each module.
  void SetModuleId(LONG id) { module_id_ = id; }
  const CString& GetName() const { return name_; }
  // The section under which the database keeps the layout; Null when none is kept.
  HRESULT GetGridDbId(Variant* id) const;

  // Shows these rows, under their own filter and sort, in place of a query. Edits go into the recordset.
  void SetMainRecordset(_Recordset* recordset) { supplied_ = recordset; }
  // The same, also once the window exists.
  void ReplaceMainRecordset(_Recordset* recordset);
  _Recordset* GetMainRecordset() const { return supplied_; }
  // The query that the supplied recordset came from. The user's refresh command then runs it again.
  void SetSourceSql(TextView sql) { source_sql_ = sql; }
  _ConnectionPtr GetConnection() const;
  // Null when the container works with the running instance.
  IFlgInstance* GetInstance() const { return instance_; }

  // Creates the window in the ui::Slot `slot_id` of `parent`, restores the layout and reads the list.
  void Init(CWnd& parent, UINT slot_id);
  // Reads the list again and keeps the position; nothing before Init. A failure is shown and answers false: a
  // custom filter that is to blame is switched off, otherwise the list stays empty.
  bool RefreshGrid();

  CBaseGrid& GridByRef() const { return *grid_; }
  // The observer must be detached, or the window destroyed, before the observer is.
  void AttachObserver(CGridEvents* observer) { observers_.push_back(observer); }
  void DetachObserver(CGridEvents* observer) { std::erase(observers_, observer); }

  // They name the list in its dialogs and for screen readers.
  void SetTitle(TextView title);
  void SetSubTitle(TextView subtitle);
  const CString& GetTitle() const { return title_.empty() ? config_.list.title : title_; }
  const CString& GetSubTitle() const { return subtitle_; }
  // A row of the totals of the summed columns.
  void SetSummaryGrid(bool show);
  bool HasSummaryGrid() const { return summary_; }
  // A pane under the grid shows what the callback answers for the id of the current row.
  using HtmlPreview = std::function<CString(const Variant& id)>;
  void SetHtmlPreviewCallback(HtmlPreview callback) { preview_ = std::move(callback); }

  // Filters. A condition takes effect at the next RefreshGrid.

  // The standard filter: what the window's own controls ask for.
  void SetUserCondition(TextView condition) { user_condition_ = condition; }
  // Gets the user condition at every reading and answers the one to use.
  using ConditionHook = std::function<CString(const CString& own)>;
  void SetConditionHook(ConditionHook hook) { condition_hook_ = std::move(hook); }
  // The window with those controls, which Shift+F8 leads to. It must outlive the container's window.
  void SetStandardFilterWnd(CWnd* filter) { standard_filter_ = filter; }
  // The custom filter, which the user puts together under F8.
  void SetActiveFilterName(TextView name) { filter_name_ = name; }
  void SetActiveFilterSql(TextView sql) { filter_sql_ = sql; }
  const CString& GetActiveFilterName() const { return filter_name_; }
  const CString& GetActiveFilterSql() const { return filter_sql_; }

  // Finding; see CBaseGrid::FindText.

  // By default all visible columns of text.
  void SetFindParams(std::vector<CString> columns) { find_columns_ = std::move(columns); }
  // By default the sorted column if it holds text, else the first that does.
  void SetSelectParams(std::vector<CString> columns) { select_columns_ = std::move(columns); }
  // For picking a row: keeps the search field open, with `text` in it, and goes to the first match. Enter in
  // the field then runs the default command.
  void ShowSelectDlg(TextView text);

  // Commands. The window's own go to the container's parent and, if that has no handler, further up.

  // The window's part of the context menu, and what Enter and a double click on a row do (0: nothing).
  void SetViewAppendMenu(ui::Menu menu, UINT default_command);
  bool RunDefaultCommand();
  // A list of choices for the current cell, which drops down under it. Answers the chosen id, or 0.
  UINT TrackCellMenu(const ui::Menu& menu);
  // Entries beyond kMaxGridExtraEntries are dropped.
  void AddContextMenuEntry(UINT id, TextView caption);
  LONG GetContextMenuExtraElementsCount() const { return static_cast<LONG>(extra_menu_.size()); }
  const CString& GetContextMenuElement(LONG index) const { return extra_menu_.at(index).text; }
  // Prints the list as it is shown, under `title` or else the container's (see GridReport), to the printer
  // or the file that the user chooses. Answers false when the user cancelled, or an edit in the list could
  // not be finished; raises E_UNEXPECTED before Init, and the failures of ui::PrintReport.
  bool PrintGrid(TextView title = {});

  // Enables a command of the window while the grid exists and, with `needs_row`, has a current row.
  void OnUpdateSvcCmds(CCmdUI& command, bool needs_row) const;

  // In the order of selection.
  std::vector<LONG> GetSelectedRowIDs() const;
  // Raises adErrNoCurrentRecord when the list has no such row.
  std::vector<Variant> GetValuesFromID(const Variant& id, std::span<const CString> columns) const;
  Variant GetValueFromCurrentRow(TextView column) const;

  void SetFocus() override;
  bool PreTranslateMessage(const ui::Key& key) override;
  bool OnContextMenu(std::optional<ui::Point> position) override;
  void OnDestroy() override;

 protected:
  // Before SetConfig.
  void AttachGrid(std::unique_ptr<CBaseGrid> grid);
  // Called at every move of the cursor. The base settles at once.
  virtual void OnRowMoved() { SettleRow(); }
  void SettleRow();

 private:
  friend class CBaseGrid;
  friend class grid::View;

  grid::View* view() const;
  // Answers the failure, if any.
  std::optional<CString> TryLoad(TextView filter_sql);
  void Prepare();
  ViewCfgKey LayoutKey() const;
  void ShowState();
  void NotifyRowsChanged();
  void NotifySelectionChanged();
  void SetCurrentRowFromView(LONG row);

  void RegisterCommands();
  void RegisterColumnCommands();
  ui::Menu ContextMenu() const;
  ui::Menu ColumnsMenu() const;
  ui::Menu SortMenu() const;
  void RunMenu(const ui::Menu& menu, std::optional<ui::Point> position);
  void Requery();
  void EditCustomFilter();
  void ClearCustomFilter();
  bool CurrentRowHasFlag() const;
  void ToggleColumn(LONG column);
  void SortBy(LONG column);
  void RestoreDefaultLayout();
  void LoadLayout();
  void SaveLayout();

  std::unique_ptr<CBaseGrid> grid_;
  CBaseCustGridCfg config_;
  // As the database has it.
  GridLayout saved_layout_;
  com::Ptr<IFlgInstance> instance_;
  CString name_;
  LONG module_id_ = 0;
  _RecordsetPtr supplied_;
  CString source_sql_;
  std::vector<CGridEvents*> observers_;

  CString title_;
  CString subtitle_;
  bool summary_ = false;
  HtmlPreview preview_;

  CString user_condition_;
  ConditionHook condition_hook_;
  CWnd* standard_filter_ = nullptr;
  CString filter_name_;
  CString filter_sql_;
  std::vector<CString> find_columns_;
  std::vector<CString> select_columns_;
  std::optional<CString> select_text_;

  ui::Menu view_menu_;
  ui::Menu extra_menu_;
  UINT default_command_ = 0;
};
