#pragma once

#include "platform/tessaran/reporting/info_icon.h"

// Disables a control, under a badge that gives the reason. An empty reason frees it. A read-only page
// shows no badges.
inline void LockControl(CWnd& control, TextView reason) {
  control.EnableWindow(reason.empty());
  if (reason.empty() || control.GetParent()->IsReadOnly()) return HideInfoIcon(&control);
  ShowInfoIcon(&control, L"Nie można zmienić", reason, ui::Severity::kInformation);
}
