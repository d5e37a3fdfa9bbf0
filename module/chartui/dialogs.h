#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_handle.h"

// How the chart's objects reach their windows. Each function runs a modal dialog and answers how it ended.

class CCoKontaSpecjalne;
class CCoKontaSyntetyczne;
class CCoKonto;
struct IFlgInstance;

int RunKontoDlg(CCoKonto& account, HWND parent);
int RunBorvalinParamDlg(CCoKontaSpecjalne& parameters, HWND parent);
int RunKlasyfikacjaKontDlg(CCoKontaSyntetyczne& classification, HWND parent);
// The user gives an analytic number to an element whose account is to stand under `account`.
int RunNadawanieAnalitykiDlg(IFlgInstance* instance, TextView account, LONG source_kind, LONG element_id,
                             HWND parent);
