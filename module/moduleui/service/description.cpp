#include "module/moduleui/service/description.h"

#include <algorithm>

#include "module/moduleui/service/key_text.h"
#include "platform/base/format.h"

namespace {

// Appends the items of the menu, each followed by its own.
template <class Record>
void Import(const ui::Menu& menu, LONG parent, std::vector<Record>& records) {
  for (const ui::MenuItem& item : menu) {
    Record record;
    record.IdOperacji = 0;
    if (item.id != 0) {
      record.TypOperacji = kOperationCommand;
      record.StrId = base::Format(L"#%d", item.id);
    }
    record.PozycjaOjca = parent;
    record.Styl = item.IsSeparator() ? kStyleSeparator : 0;
    record.Napis = ui::PlainCaption(item.text);
    record.icon = item.icon;
    records.push_back(std::move(record));
    Import(item.items, static_cast<LONG>(records.size()) - 1, records);
  }
}

}  // namespace

void ModuleDescription::ImportMenuFunctions(const ui::Menu& menu) { Import(menu, kNoId, functions); }

void ModuleDescription::ImportStaticTools(const ui::Menu& menu) {
  Import(menu, kNoId, tools);
  for (tagErpToolData& tool : tools) {
    if (tool.PozycjaOjca == kNoId && !tool.StrId.empty()) tool.URL = L"skin://" + tool.StrId;
  }
}

const ErpOperation* ModuleDescription::FindOperation(UINT command) const {
  for (const tagErpAcceleratorData& shortcut : shortcuts) {
    if (shortcut.IdKomendy == command) return &shortcut;
  }
  for (const SContextMenuData& subview : context_menus) {
    for (const tagErpContextMenuData& function : subview.Funkcje) {
      if (function.IdKomendy == command) return &function;
    }
  }
  return nullptr;
}

const tagErpAcceleratorData* ModuleDescription::FindShortcut(const ErpOperation& operation) const {
  const auto found = std::ranges::find_if(shortcuts, [&](const ErpOperation& shortcut) {
    return shortcut.IdOperacji == operation.IdOperacji && shortcut.TypOperacji == operation.TypOperacji;
  });
  return found == shortcuts.end() ? nullptr : &*found;
}

CString ModuleDescription::CaptionWithKey(const tagErpContextMenuData& function,
                                          const SContextMenuData& subview) const {
  if (function.IdKomendy == subview.IdKomendyDomyslnej) return function.Napis + L"\tEnter";
  const tagErpAcceleratorData* shortcut = FindShortcut(function);
  return shortcut ? function.Napis + L"\t" + KeyText(shortcut->Klawisz) : function.Napis;
}

ui::Menu ModuleDescription::BuildContextMenu(const SContextMenuData& subview) const {
  std::size_t index = 0;
  return subview.Funkcje.empty() ? ui::Menu() : BuildPopup(subview, index);
}

// A child's parent position is greater than that of its parent, which is how a submenu is told.
ui::Menu ModuleDescription::BuildPopup(const SContextMenuData& subview, std::size_t& index) const {
  const std::vector<tagErpContextMenuData>& functions = subview.Funkcje;
  const LONG level = functions[index].PozycjaOjca;
  ui::Menu menu;
  while (index < functions.size() && functions[index].PozycjaOjca == level) {
    const tagErpContextMenuData& function = functions[index++];
    if (index < functions.size() && functions[index].PozycjaOjca > level) {
      menu.push_back({.text = function.Napis, .items = BuildPopup(subview, index)});
    } else if (function.Styl == kStyleSeparator) {
      menu.push_back({});
    } else {
      menu.push_back({function.IdKomendy, CaptionWithKey(function, subview)});
    }
  }
  return menu;
}

ui::Accelerators ModuleDescription::BuildAcceleratorTable(bool bind_enter) const {
  ui::Accelerators table;
  for (const tagErpAcceleratorData& shortcut : shortcuts)
    table.push_back({shortcut.Klawisz, shortcut.IdKomendy});
  if (bind_enter && default_command != 0) table.push_back({{VK_RETURN}, default_command});
  return table;
}
