#pragma once

#include "platform/base/types.h"
#include "platform/ui/window.h"

// A badge at a control whose tip says why the control is as it is. A null control is ignored.
void ShowInfoIcon(HWND control, TextView title, TextView text,
                  ui::Severity severity = ui::Severity::kWarning);
void HideInfoIcon(HWND control);
