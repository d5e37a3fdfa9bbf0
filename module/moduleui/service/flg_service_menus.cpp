// CComFlgService: the static menu that it hands to the host.

#include <algorithm>

#include "module/moduleui/service/flg_service.h"
#include "platform/tessaran/interfaces/frame.h"

namespace {

// Only the entries that are no separators take a command id.
template <class Entry>
ui::Menu BuildSubmenu(std::span<const Entry> entries, UINT first_command) {
  const auto is_command = [](const Entry& entry) { return !entry.caption.empty(); };
  if (std::ranges::count_if(entries, is_command) > std::ptrdiff_t{kCommandRangeSize})
    entries = entries.first(kCommandRangeSize);
  ui::Menu menu;
  UINT command = first_command;
  for (const Entry& entry : entries)
    menu.push_back(is_command(entry) ? ui::MenuItem{command++, entry.caption} : ui::MenuItem{});
  return menu;
}

template <class Entry>
void AppendSubmenu(ui::Menu& bar, const SubmenuTable<Entry>& table, UINT first_command, TextView caption,
                   bool separate) {
  if (table.entries.empty() || table.position >= bar.size()) return;
  ui::Menu& menu = bar[table.position].items;
  if (menu.size() == 1 && menu.back().IsSeparator()) menu.clear();
  if (separate && !menu.empty() && !menu.back().IsSeparator()) menu.push_back({});
  menu.push_back({.text = CString(caption), .items = BuildSubmenu<Entry>(table.entries, first_command)});
}

}  // namespace

void CComFlgService::AppendReportMenu(ui::Menu& menu) const {
  AppendSubmenu(menu, GetReports(), kCmdReport, L"&Zestawienia", true);
}

void CComFlgService::AppendParamMenu(ui::Menu& menu) const {
  AppendSubmenu(menu, GetParamFunctions(), kCmdParamFunction, L"Parametr&y i słowniki",
                GetReports().entries.empty());
}

void CComFlgService::HandMenusToHost() const {
  const auto menu_host = com::Query<IFlgMenuHost>(parent_);
  if (!menu_host || com::Query<IErpFrame>(parent_)) return;
  ui::Menu menu = GetMenu();
  AppendReportMenu(menu);
  AppendParamMenu(menu);
  com::Check(menu_host->SetMenu(menu));
  com::Check(menu_host->SetTools(GetToolTable()));
}
