#pragma once

#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/windows/grid/base_cnt.h"

// What the commands of a list of accounts do, beyond the framework's own. Failures are raised; a refused
// permission has been shown by the host and only ends the command.

// Sets a new account's year and answers the parameter for its New, which places it by the list's current row.
Variant PrepareNewAccount(IFlgItem& account, LONG year_id, LONG placement, const CBaseCnt& list);
// Whether the current row lets an account be placed so.
bool CanPlaceAccount(LONG placement, const CBaseCnt& list);

// Asks which registries to link, and links them.
void LinkRegistries(IFlgInstance* instance, LONG year_id, LONG account_id, IFlgWnd* parent);
// Asks first.
void UnlinkRegistries(IFlgInstance* instance, LONG year_id, LONG account_id, HWND owner);

// Opens the data object that a class keeps for each year; in a closed year only to be looked at.
void EditYearObject(IFlgInstance* instance, const CLSID& clsid, LONG right, LONG year_id, IFlgWnd* parent);

// Carries the previous year's closing balance into the opening balance of the instance's year, with the
// opening balance's wizard.
void CarryClosingBalance(IFlgInstance* instance);
