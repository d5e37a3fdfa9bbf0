#pragma once

#include "module/api/openingbalance/historia.h"
#include "module/openingbalance/object/bilans_otwarcia.h"

// The change log of a year's opening balance, filtered by the kind of change, from which the details of a
// correction or a carry-over open: the accounts and sides that it changed, with their amounts before and
// after. Both windows only show.
void RunHistoriaBODlg(BO::IHistBO& history, CWnd* parent);
