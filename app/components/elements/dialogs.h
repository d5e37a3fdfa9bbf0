#pragma once

#include "platform/ui/window_handle.h"

namespace app {

class SourceElement;

// Runs the element's modal dialog and answers how it ended.
int RunSourceElementDialog(SourceElement& element, HWND parent);

}  // namespace app
