// The columns and the order that the user has chosen.

#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/tessaran/windows/grid/view/view.h"

namespace {

// A caption in a menu, where & would mark a mnemonic.
CString MenuText(const CDrvColInfo& column) { return base::Replace(column.caption, L"&", L"&&"); }

}  // namespace

ViewCfgKey CBaseCnt::LayoutKey() const {
  if (!instance_ || name_.empty()) return {};
  return {.section = L"Grid." + name_, .user_id = CurrentUserId(instance_), .module_id = module_id_};
}

HRESULT CBaseCnt::GetGridDbId(Variant* id) const {
  return com::Guarded([&] {
    const CString section = LayoutKey().section;
    return com::Store(id, section.empty() ? Variant::Null() : Variant(section));
  });
}

// A layout is a convenience: a list is not kept from opening or closing because its layout cannot be had.

void CBaseCnt::LoadLayout() {
  com::Ignore(com::Guarded([&] {
    const ViewCfgKey key = LayoutKey();
    if (!key.section.empty()) config_.LoadLayout(com::StreamContents(LoadViewCfg(GetConnection(), key).data));
  }));
  saved_layout_ = config_.layout;
}

void CBaseCnt::SaveLayout() {
  if (config_.layout == saved_layout_) return;
  com::Ignore(com::Guarded([&] {
    const ViewCfgKey key = LayoutKey();
    if (!key.section.empty())
      SaveViewCfg(GetConnection(), key, {.data = com::MakeMemoryStream(config_.SaveLayout())});
  }));
}

void CBaseCnt::RegisterColumnCommands() {
  const UINT last_toggle = kCmdGridToggleColumn + kMaxGridColumns - 1;
  OnCommandRange(kCmdGridToggleColumn, last_toggle,
                 [this](UINT id) { ToggleColumn(id - kCmdGridToggleColumn); });
  OnUpdateCommandRange(kCmdGridToggleColumn, last_toggle, [this](CCmdUI& command) {
    const LONG column = command.id() - kCmdGridToggleColumn;
    const bool possible = view() && config_.CanShow(column);
    const bool visible = possible && config_.layout.columns[column].visible;
    command.SetCheck(visible);
    command.Enable(possible && (!visible || config_.VisibleColumns().size() > 1));
  });

  const UINT last_sort = kCmdGridSortColumn + kMaxGridColumns - 1;
  OnCommandRange(kCmdGridSortColumn, last_sort, [this](UINT id) { SortBy(id - kCmdGridSortColumn); });
  OnUpdateCommandRange(kCmdGridSortColumn, last_sort, [this](CCmdUI& command) {
    const LONG column = command.id() - kCmdGridSortColumn;
    command.SetRadio(column == config_.layout.sort_column);
    command.Enable(view() && config_.CanShow(column));
  });

  OnCommand(kCmdGridFitColumns, [this] { view()->FitColumns(); });
  OnCommand(kCmdGridDefaultLayout, [this] { RestoreDefaultLayout(); });
  OnUpdateCommandRange(kCmdGridFitColumns, kCmdGridDefaultLayout,
                       [this](CCmdUI& command) { OnUpdateSvcCmds(command, false); });
}

ui::Menu CBaseCnt::ColumnsMenu() const {
  ui::Menu menu;
  for (UINT column = 0; column < config_.columns.size(); ++column) {
    if (config_.CanShow(column))
      menu.push_back({kCmdGridToggleColumn + column, MenuText(config_.columns[column])});
  }
  menu.push_back({});
  menu.push_back({kCmdGridFitColumns, L"&Dopasuj szerokości kolumn"});
  menu.push_back({kCmdGridDefaultLayout, L"&Przywróć domyślny układ"});
  return menu;
}

ui::Menu CBaseCnt::SortMenu() const {
  ui::Menu menu;
  for (const LONG column : config_.VisibleColumns()) {
    const bool reversed = column == config_.layout.sort_column && config_.layout.descending;
    menu.push_back(
        {kCmdGridSortColumn + column, MenuText(config_.columns[column]) + (reversed ? L" (malejąco)" : L"")});
  }
  return menu;
}

void CBaseCnt::ToggleColumn(LONG column) {
  config_.layout.columns[column].visible = !config_.layout.columns[column].visible;
  ApplyConfiguration(config_);
}

void CBaseCnt::SortBy(LONG column) {
  GridLayout& layout = config_.layout;
  layout.descending = column == layout.sort_column && !layout.descending;
  layout.sort_column = column;
  RefreshGrid();
}

void CBaseCnt::RestoreDefaultLayout() {
  GridLayout defaults = config_.DefaultLayout();
  defaults.criteria = config_.layout.criteria;
  config_.layout = std::move(defaults);
  RefreshGrid();
}
