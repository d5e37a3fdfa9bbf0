#pragma once

#include <vector>

#include "platform/com/guid.h"
#include "platform/tessaran/windows/grid/descriptors.h"
#include "platform/ui/commands/menu.h"

// What the registries' list window and their look-up share.

class CBaseCnt;
class CWnd;
struct IFlgInstance;

CDrvListInfo RegistryListInfo();
// pk_Kartoteka as KW, with the source registry as KWZ. Neither has the flags.
std::vector<CDrvColInfo> RegistryColumns();
std::vector<CDrvTableInfo> RegistryTables();

// A registry's kind is kRegistryFixed, kRegistryOwn or kRegistryFiltered, as the user sees it: a built-in
// one is fixed whatever its kw_Typ.
LONG CurrentRegistryKind(const CBaseCnt& list);
CString RegistryKindCondition(LONG kind);
const CLSID& RegistryClass(LONG kind);

// The menu item of a command on registries.
ui::MenuItem RegistryMenuItem(UINT command);
ui::Menu AddRegistryMenu();

// Opens the elements of the registry in the current row, if the user has the right. Answers whether any of
// them was changed.
bool ShowCurrentRegistryElements(IFlgInstance* instance, const CBaseCnt& list, CWnd& owner);
