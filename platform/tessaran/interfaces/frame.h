#pragma once

#include "platform/tessaran/interfaces/erp_service.h"
#include "platform/ui/commands/menu.h"

// What a service looks for on the IFlgWnd that it was loaded into. A host may lack any of them.

// Shows the active service's static menu and tools, and sends their commands back to it.
struct IFlgMenuHost : com::Interface<"{AD08D241-3472-4BC4-B8A0-C9BDAB79FA05}"> {
  // Each replaces what the service before it gave.
  virtual HRESULT SetMenu(const ui::Menu& menu) = 0;
  virtual HRESULT SetTools(const ui::Menu& tools) = 0;
};

// A frame that builds the menu and the tools itself, from IErpService. Its IFlgMenuHost is then not called.
struct IErpFrame : com::Interface<"{AD653FDB-628B-4E1B-A3D7-D7EDB3A4533E}"> {
  // An operation that is neither a command nor a script.
  virtual HRESULT ExecuteOperation(LONG type, LONG operation_id, TextView text, TextView parameter) = 0;
  virtual HRESULT HasOwnColorScheme(bool* own) = 0;
};

// Goes to the service that the user chose under a window's title. The choices are the children of
//   /cfg/assoc/assoc_service[@progid='<the window's ProgID>']
// in the run-time configuration: <menu_item label="" progid="" params=""/>, <menu_sep/> and <menu_popup
// label="">. The call comes from within the window, which must not be unloaded before it returns.
struct IFlgServiceHost : com::Interface<"{DD95F89F-215B-47C6-AA41-14FC0AD5F00C}"> {
  virtual HRESULT OpenService(const CLSID& clsid, const Variant& parameter) = 0;
};

struct IFlgReports : com::Interface<"{56E855ED-050D-4ECD-B8F1-25BBDC434B4A}"> {
  virtual HRESULT RunReport(const CLSID& report, const Variant& parameter) = 0;
};

// Adds the host's own entries to the context menu of a view. Its commands go to the host's window.
struct IFlgContextMenuHost : com::Interface<"{CF417207-237E-45C7-A73F-CC4BD119F745}"> {
  virtual HRESULT ExtendContextMenu(ui::Menu* menu) = 0;
};
