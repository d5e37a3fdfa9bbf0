#include "module/startwizard/pages/entry_list.h"

void SetEntryCommands(CBaseCnt& list, const EntryCommands& commands) {
  list.SetViewAppendMenu({{commands.add, L"&Dodaj\tInsert"},
                          {commands.edit, L"&Popraw\tEnter"},
                          {commands.remove, L"&Usuń\tDelete"}},
                         commands.edit);
}

std::optional<UINT> EntryCommandOfKey(const CBaseCnt& list, const EntryCommands& commands,
                                      const ui::Key& key) {
  if (!list.IsWindow() || !list.HasFocus()) return std::nullopt;
  if (key == ui::Key{VK_INSERT}) return commands.add;
  if (key == ui::Key{VK_DELETE}) return commands.remove;
  return std::nullopt;
}
