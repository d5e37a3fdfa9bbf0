#pragma once

#include "platform/ui/window_handle.h"

// How the chart's objects reach their windows. Each function runs a modal dialog and answers how it ended.

class CCoKontaSpecjalne;
class CCoKontaSyntetyczne;
class CCoKonto;

int RunKontoDlg(CCoKonto& account, HWND parent);
int RunBorvalinParamDlg(CCoKontaSpecjalne& parameters, HWND parent);
int RunKlasyfikacjaKontDlg(CCoKontaSyntetyczne& classification, HWND parent);
