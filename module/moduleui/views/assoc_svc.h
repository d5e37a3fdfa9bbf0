#pragma once

#include "platform/tessaran/interfaces/instance.h"
#include "platform/ui/commands/menu.h"

// One item of the run-time configuration's menus.
struct CRtCfgNode {
  // A value that cannot be read keeps its default.
  explicit CRtCfgNode(const pugi::xml_node& element);

  // The label, and after a tab the shortcut.
  CString GetText() const;

  CString label;
  CString progid;
  // Null when the ProgID is unknown.
  CLSID clsid;
  Variant params;
  bool visible = true;
  CString accel_key;
  LONG accel_modifier = 0;
};

// The menu of the services that the user can go to from a module window. See IFlgServiceHost.
class CFlgAssocSvc {
 public:
  // `frame` is the host's window; it and the instance must outlive this object.
  CFlgAssocSvc(IFlgInstance* instance, IUnknown* frame, const CLSID& service);

  // Whether the configuration has a menu for the service.
  bool IsConfigured() const;
  // Reads the menu unless it has been read. After a failure the next call asks again.
  HRESULT LoadAssocSvc();
  const ui::Menu& menu() const { return menu_; }
  // Raises E_INVALIDARG for an id that the menu lacks.
  void ExecAssocSvc(UINT id) const;

 private:
  HRESULT QueryConfig(pugi::xml_node* node) const;
  ui::Menu ReadEntries(const pugi::xml_node& parent);

  IFlgInstance* instance_;
  IUnknown* frame_;
  CLSID service_;
  // The id of a menu item is its index here plus 1.
  std::vector<CRtCfgNode> items_;
  ui::Menu menu_;
  bool loaded_ = false;
};
