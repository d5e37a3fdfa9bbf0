#pragma once

#include "platform/ui/commands/keys.h"
#include "platform/ui/commands/menu.h"

// The three ways to add an account.
ui::Menu AddAccountMenu();
// The keys that the chart's window and the look-up have in common.
ui::Accelerators AccountAccelerators();

ui::Menu ChartMainMenu();
ui::Menu ChartTools();
ui::Menu ChartTitleLinks();
ui::Menu ChartContextMenu();
ui::Menu AccountLookupContextMenu();
