#pragma once

#include "platform/ui/window.h"

class QMenu;
class QMenuBar;

namespace ui {

// Replaces the bar's menus. They ask `window` for their state when they open and send it their commands.
void FillMenuBar(QMenuBar& bar, const Menu& menu, CWnd& window);

// Makes `popup` such a menu.
void BindMenu(QMenu& popup, const Menu& menu, CWnd& window);

// Runs a command of `window` once the menu or the tool that asks for it is out of the way.
void PostCommand(CWnd& window, UINT id);

}  // namespace ui
