#pragma once

#include "platform/ui/window_handle.h"

// How the chart's objects reach their windows. Each function runs a modal dialog and answers how it ended.

class CCoKonto;

int RunKontoDlg(CCoKonto& account, HWND parent);
