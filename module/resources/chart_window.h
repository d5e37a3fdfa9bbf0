#pragma once

#include "module/api/accounts/konto.h"
#include "platform/tessaran/service_commands.h"

// The chart's list window and the account look-up: their commands, templates and controls.

inline constexpr UINT kCmdAddSynthetic = kCmdAdd + kNewSynthetic;
inline constexpr UINT kCmdAddOnSameLevel = kCmdAdd + kNewOnSameLevel;
inline constexpr UINT kCmdAddOnNextLevel = kCmdAdd + kNewOnNextLevel;
inline constexpr UINT kCmdLinkRegistries = 17600;
inline constexpr UINT kCmdUnlinkRegistries = 17601;
inline constexpr UINT kCmdAccountInformer = 17602;
inline constexpr UINT kCmdYearParameters = 17603;
inline constexpr UINT kCmdClassification = 17604;
inline constexpr UINT kCmdCarryClosingBalance = 17605;

inline constexpr UINT kDialogBorvalinTitle = 2003;
inline constexpr UINT kDialogBorvalinFilter = 2001;
inline constexpr UINT kControlChartKind = 13049;
inline constexpr UINT kControlChartLevel = 13050;
inline constexpr UINT kControlChartRegistryAccounts = 13051;
inline constexpr UINT kControlChartFlag = 13052;

inline constexpr UINT kDialogKontoLookup = 11075;
inline constexpr UINT kControlKontoLookupGrid = 1000;
inline constexpr UINT kControlKontoLookupAdd = 1001;
