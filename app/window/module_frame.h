#pragma once

#include <functional>
#include <map>
#include <span>

#include "platform/com/object.h"
#include "platform/tessaran/interfaces/frame.h"
#include "platform/tessaran/interfaces/service.h"

namespace app {

struct ModuleEntry {
  CLSID service;
  TextView name;
  ui::Icon icon;
  // Its row of ui_Modul, under which a company gives the window shortcuts and user components.
  LONG id;
};

// The module windows that the program offers, in the order of its navigation.
std::span<const ModuleEntry> Modules();

// The run-time configuration under which each module's title leads to the others. The module library must be
// registered.
CString ModulesConfiguration();

// Keeps the services of the module windows in the work area of a window and shows one at a time. A service is
// loaded when it is first shown. The services hold on to this object until UnloadAll.
class ModuleFrame : public com::Implements<IFlgWnd, IFlgMenuHost, IFlgServiceHost> {
 public:
  // `window` has the slot kWorkAreaId, and gets the command of a module that a service asks for.
  ModuleFrame(CWnd& window, IFlgInstance* instance) : window_(window), instance_(instance) {}

  // `index` is one of Modules(). After a failure, which is raised, no module is shown.
  void Show(std::size_t index);
  bool CanLeave() const;
  // Shows none, as while the window shows a page of its own.
  void Hide() { HideActive(); }
  void UnloadAll();

  // Null while no module is shown; the menu and the tools are then empty.
  IFlgServiceView* active() const { return active_; }
  const ui::Menu& menu() const { return menu_; }
  const ui::Menu& tools() const { return tools_; }

  HRESULT GetWindow(HWND* window) override;
  HRESULT SetMenu(const ui::Menu& menu) override;
  HRESULT SetTools(const ui::Menu& tools) override;
  HRESULT OpenService(const CLSID& clsid, const Variant& parameter) override;

 private:
  com::Ptr<IFlgServiceView> Load(std::size_t index);
  void HideActive();

  CWnd& window_;
  IFlgInstancePtr instance_;
  std::map<std::size_t, com::Ptr<IFlgServiceView>> loaded_;
  com::Ptr<IFlgServiceView> active_;
  ui::Menu menu_;
  ui::Menu tools_;
};

}  // namespace app
