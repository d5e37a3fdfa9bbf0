#include "platform/ui/commands/menu.h"

#include "platform/ui/commands/command.h"

namespace ui {

Menu UpdateMenu(Menu menu, CCmdTarget& target) {
  for (MenuItem& item : menu) {
    if (!item.items.empty()) {
      item.items = UpdateMenu(std::move(item.items), target);
    } else if (item.id != 0) {
      CCmdUI state(item.id);
      state.DoUpdate(target);
      item.enabled = item.enabled && state.enabled();
      item.checked = state.checked().value_or(item.checked);
      item.text = state.text().value_or(item.text);
    }
  }
  return menu;
}

const MenuItem* FindMenuItem(const Menu& menu, UINT id) {
  for (const MenuItem& item : menu) {
    if (item.id == id && item.items.empty()) return &item;
    if (const MenuItem* found = FindMenuItem(item.items, id)) return found;
  }
  return nullptr;
}

CString PlainCaption(TextView caption) {
  caption = caption.substr(0, caption.find(L'\t'));
  CString plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A doubled mark stands for the character itself.
    if (caption[i] == L'&' && ++i == caption.size()) break;
    plain += caption[i];
  }
  return plain;
}

}  // namespace ui
