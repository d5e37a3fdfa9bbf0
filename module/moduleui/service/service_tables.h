#pragma once

#include <vector>

#include "module/api/rights.h"
#include "platform/com/variant.h"

// What a derived service says about itself.

struct ServiceClass {
  CLSID clsid;
  // Both are checked when the window is loaded and whenever it is activated.
  LONG right = kRightNone;
  LONG access = kAccessNone;
};

// The name by which scripts and stored functions know a command. Names ignore case.
struct NamedCommand {
  TextView name;
  UINT id = 0;
};

// An entry of the menu "Parametry i słowniki"; one without a caption is a separator.
struct ParamFunction {
  CString caption;
  CLSID clsid;
  Variant parameter;
  // A data object, which gets New and Edit. Otherwise an IFlgFunction.
  bool as_object = false;
};

// An entry of the menu "Zestawienia"; one without a caption is a separator.
struct ReportFunction {
  CString caption;
  CLSID report;
  // Other than 0: a stored SQL report, in place of `report`.
  LONG statement = 0;
};

template <class Entry>
struct SubmenuTable {
  // The position, in the main menu, of the menu at whose end the entries get a submenu.
  std::size_t position = 0;
  std::vector<Entry> entries;
};
