// The container's keys, commands and context menu.

#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/tessaran/windows/grid/custom_filter_dlg.h"
#include "platform/tessaran/windows/grid/view/view.h"

namespace {

const ui::Accelerators kKeys = {
    {{VK_F5}, kCmdGridRefresh},
    {{VK_F7}, kCmdGridFind},
    {{.code = 'F', .ctrl = true}, kCmdGridFind},
    {{VK_F8}, kCmdGridFilter},
    {{.code = VK_F8, .ctrl = true}, kCmdGridClearFilter},
    {{.code = VK_F8, .shift = true}, kCmdGridStandardFilter},
    {{.code = 'A', .ctrl = true}, kCmdGridSelectAll},
};

// Offers a command to a window and then to each of its parents.
class UpwardRoute : public CCmdTarget {
 public:
  explicit UpwardRoute(CWnd& first) : first_(first) {}

  bool OnCmdMsg(UINT id, CCmdUI* update) override {
    for (CWnd* window = &first_; window; window = window->GetParent()) {
      if (window->OnCmdMsg(id, update)) return true;
    }
    return false;
  }

 private:
  CWnd& first_;
};

void AppendSection(ui::Menu& menu, const ui::Menu& section) {
  if (!menu.empty() && !section.empty()) menu.push_back({});
  menu.insert(menu.end(), section.begin(), section.end());
}

}  // namespace

void CBaseCnt::RegisterCommands() {
  SetAccelerators(kKeys);
  const auto add = [this](UINT id, std::function<void()> run, std::function<bool()> possible = {}) {
    OnCommand(id, [this, run] {
      if (view()) run();
    });
    OnUpdateCommand(
        id, [this, possible](CCmdUI& command) { command.Enable(view() && (!possible || possible())); });
  };
  const auto has_rows = [this] { return grid_->GetCurrentRow() > 0; };
  const auto can_select = [this] { return config_.list.multi_select && grid_->GetCurrentRow() > 0; };
  const auto can_filter = [this] { return !config_.VisibleColumns().empty(); };
  const auto is_filtered = [this] { return !filter_sql_.empty(); };
  const auto has_standard_filter = [this] { return standard_filter_ && standard_filter_->IsWindowVisible(); };
  const auto has_flag = [this] { return CurrentRowHasFlag(); };

  add(kCmdGridRefresh, std::bind_front(&CBaseCnt::Requery, this));
  add(
      kCmdGridFind, [this] { view()->Find(); }, has_rows);
  add(
      kCmdGridSelectAll, [this] { grid_->SelectAllRows(); }, can_select);
  add(kCmdGridFilter, std::bind_front(&CBaseCnt::EditCustomFilter, this), can_filter);
  add(kCmdGridClearFilter, std::bind_front(&CBaseCnt::ClearCustomFilter, this), is_filtered);
  add(
      kCmdGridStandardFilter, [this] { standard_filter_->SetFocus(); }, has_standard_filter);
  add(
      kCmdGridFlagComment, [this] { GetParent()->SendMessage(kMsgGridShowComment, {.window = this}); },
      has_flag);
}

bool CBaseCnt::PreTranslateMessage(const ui::Key& key) {
  if (key == ui::Key{VK_RETURN} && default_command_ != 0) {
    RunDefaultCommand();
    return true;
  }
  return CWnd::PreTranslateMessage(key);
}

void CBaseCnt::SetViewAppendMenu(ui::Menu menu, UINT default_command) {
  view_menu_ = std::move(menu);
  default_command_ = default_command;
  for (ui::MenuItem& item : view_menu_) item.is_default = item.id != 0 && item.id == default_command;
}

bool CBaseCnt::RunDefaultCommand() {
  return default_command_ != 0 && UpwardRoute(*this).SendCommand(default_command_);
}

void CBaseCnt::AddContextMenuEntry(UINT id, TextView caption) {
  if (extra_menu_.size() < kMaxGridExtraEntries) extra_menu_.push_back({id, CString(caption)});
}

void CBaseCnt::OnUpdateSvcCmds(CCmdUI& command, bool needs_row) const {
  command.Enable(view() && (!needs_row || grid_->GetCurrentRow() > 0));
}

ui::Menu CBaseCnt::ContextMenu() const {
  ui::Menu menu = view_menu_;
  if (CurrentRowHasFlag()) AppendSection(menu, {{kCmdGridFlagComment, L"Komentarz do flagi"}});
  AppendSection(menu, extra_menu_);

  ui::Menu own = {{kCmdGridFind, L"Znajdź\tF7", ui::Icon::kFind},
                  {kCmdGridFilter, L"Filtruj\tF8", ui::Icon::kFilter}};
  if (!filter_sql_.empty()) own.push_back({kCmdGridClearFilter, L"Wyłącz filtr własny\tCtrl+F8"});
  ui::Menu list = {{.text = L"&Sortuj według", .items = SortMenu()},
                   {.text = L"&Kolumny", .items = ColumnsMenu()}};
  if (standard_filter_) list.push_back({kCmdGridStandardFilter, L"Przejdź do &filtrów\tShift+F8"});
  if (config_.list.multi_select) list.push_back({kCmdGridSelectAll, L"Zaznacz &wszystko\tCtrl+A"});
  list.push_back({kCmdGridRefresh, L"&Odśwież\tF5", ui::Icon::kRefresh});
  own.push_back({.text = L"&Lista", .icon = ui::Icon::kList, .items = std::move(list)});
  AppendSection(menu, own);
  return menu;
}

void CBaseCnt::RunMenu(const ui::Menu& menu, std::optional<ui::Point> position) {
  UpwardRoute route(*this);
  RunPopupMenu(menu, route, position);
}

UINT CBaseCnt::TrackCellMenu(const ui::Menu& menu) {
  return TrackPopupMenu(menu, view() ? std::optional(view()->CellPosition()) : std::nullopt);
}

bool CBaseCnt::OnContextMenu(std::optional<ui::Point> position) {
  if (view()) RunMenu(ContextMenu(), position.value_or(view()->CursorPosition()));
  return true;
}

bool CBaseCnt::CurrentRowHasFlag() const {
  const LONG row = grid_->GetCurrentRow();
  for (LONG column = 0; row > 0 && column < std::ssize(config_.columns); ++column) {
    if (config_.columns[column].cell == CellType::kFlag)
      return grid_->GetCellValue(row, column).LongOr(0) > 0;
  }
  return false;
}

void CBaseCnt::Requery() {
  if (!view()->CommitEdit()) return;
  if (config_.FlagColumn()) GetParent()->SendMessage(kMsgGridRebuildFlags, {.window = this});
  if (supplied_ && !source_sql_.empty()) supplied_ = Select(GetConnection(), source_sql_);
  RefreshGrid();
}

void CBaseCnt::EditCustomFilter() {
  if (!view()->CommitEdit()) return;
  grid::CustomFilterDlg dialog(*this);
  if (dialog.DoModal() != IDOK) return;
  config_.layout.criteria = dialog.criteria();
  filter_name_ = dialog.filter().name;
  filter_sql_ = dialog.filter().condition;
  RefreshGrid();
}

void CBaseCnt::ClearCustomFilter() {
  filter_name_.clear();
  filter_sql_.clear();
  RefreshGrid();
}
