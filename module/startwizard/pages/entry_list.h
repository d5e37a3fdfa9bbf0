#pragma once

#include <optional>

#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/ui/commands/keys.h"

// The commands of a list of entries that the links "Dodaj", "Popraw" and "Usuń" beside it run. While the list
// has the focus, Insert adds, Enter corrects and Delete deletes, as its context menu says; otherwise Enter
// would press the wizard's default button and leave the page.
struct EntryCommands {
  UINT add;
  UINT edit;
  UINT remove;
};

// Before the list's Init.
void SetEntryCommands(CBaseCnt& list, const EntryCommands& commands);

// The command that the key runs in the list: Insert's or Delete's, while the list has the focus. Enter is
// the list's own default command.
std::optional<UINT> EntryCommandOfKey(const CBaseCnt& list, const EntryCommands& commands,
                                      const ui::Key& key);
