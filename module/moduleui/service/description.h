#pragma once

#include "platform/tessaran/interfaces/erp_service.h"
#include "platform/ui/commands/keys.h"
#include "platform/ui/commands/menu.h"

struct tagErpContextMenuData : ErpMenuEntry {
  // 0 for a separator.
  UINT IdKomendy = 0;
};

struct tagErpAcceleratorData : ErpOperation {
  ui::Key Klawisz;
  UINT IdKomendy = 0;
};

struct SContextMenuData {
  LONG IdPodwidoku = 0;
  // 0 while it has none.
  UINT IdKomendyDomyslnej = 0;
  std::vector<tagErpContextMenuData> Funkcje;
};

// The menus, keys, filters and titles of a module window.
class ModuleDescription {
 public:
  // From the ui_ tables. Each answers the failure of its query, and raises that of a value which it cannot
  // convert. The last two give their records the next command ids.
  HRESULT LoadMenuFunctions(_Connection* connection, LONG module_id);
  HRESULT LoadTools(_Connection* connection, LONG module_id);
  HRESULT LoadFilters(_Connection* connection, LONG module_id);
  HRESULT LoadAssocServices(_Connection* connection, LONG module_id);
  HRESULT LoadContextMenus(_Connection* connection, LONG module_id, UINT& next_command);
  HRESULT LoadShortcuts(_Connection* connection, LONG module_id, UINT& next_command);

  // From static menus.
  void ImportMenuFunctions(const ui::Menu& menu);
  void ImportStaticTools(const ui::Menu& menu);

  // The operation of a shortcut or a context-menu function; null for any other command.
  const ErpOperation* FindOperation(UINT command) const;
  ui::Menu BuildContextMenu(const SContextMenuData& subview) const;
  ui::Accelerators BuildAcceleratorTable(bool bind_enter) const;

  CString title;
  CString subtitle;
  std::vector<tagErpFunctionData> functions;
  std::vector<tagErpToolData> tools;
  std::vector<tagErpSvcFilterData> filters;
  std::vector<tagErpAssocSvcData> associated;
  std::vector<SContextMenuData> context_menus;
  std::vector<tagErpAcceleratorData> shortcuts;
  // What Enter runs; 0 for nothing.
  UINT default_command = 0;

 private:
  SContextMenuData& SubviewMenu(LONG subview_id);
  const tagErpAcceleratorData* FindShortcut(const ErpOperation& operation) const;
  CString CaptionWithKey(const tagErpContextMenuData& function, const SContextMenuData& subview) const;
  ui::Menu BuildPopup(const SContextMenuData& subview, std::size_t& index) const;
};
