#pragma once

#include "platform/ui/commands/keys.h"

// Empty for a key that has no name.
CString KeyName(UINT code);
// A shortcut as a menu names it: "Shift+Ctrl+F".
CString KeyText(const ui::Key& key);
