#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/ui/icons.h"

class CCmdTarget;

namespace ui {

// A command {id, L"&Popraw\tEnter", Icon::kEdit}, a submenu {.text = L"&Konto", .items = {...}} or a
// separator {}. In a text, & marks the mnemonic, and what follows a tab only names the shortcut.
struct MenuItem {
  UINT id = 0;
  CString text;
  Icon icon = Icon::kNone;
  bool checked = false;
  bool enabled = true;
  // Shown in bold: what a double click does.
  bool is_default = false;
  std::vector<MenuItem> items;
  // Says more than the text, for an item that stands as a button of its own.
  CString tip;

  bool IsSeparator() const { return id == 0 && text.empty(); }
};

using Menu = std::vector<MenuItem>;

// The menu with each command enabled, checked and named as `target` wants it now.
Menu UpdateMenu(Menu menu, CCmdTarget& target);

// The item of a command at any depth; null when there is none.
const MenuItem* FindMenuItem(const Menu& menu, UINT id);

// A caption without its mnemonic mark and its shortcut.
CString PlainCaption(TextView caption);

}  // namespace ui
