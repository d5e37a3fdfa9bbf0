#pragma once

#include "platform/base/types.h"

// Permissions, as IFlgInstance::CheckPermission takes them: the keys of pd_Uprawnienie.
inline constexpr LONG kRightNone = 0;  // nothing is checked
inline constexpr LONG kRightShow = 1;
inline constexpr LONG kRightFlag = 10;
inline constexpr LONG kRightPartnerSettlements = 62;

// The submenus that the framework adds to a window's menu.
inline constexpr LONG kRightParameters = 1440;
inline constexpr LONG kRightDictionaries = 1441;
inline constexpr LONG kRightReports = 1443;

inline constexpr LONG kRightChartList = 5021;
inline constexpr LONG kRightAddAccount = 5022;
inline constexpr LONG kRightEditAccount = 5023;
inline constexpr LONG kRightDeleteAccount = 5024;
inline constexpr LONG kRightLinkRegistries = 5025;
inline constexpr LONG kRightUnlinkRegistries = 5026;
inline constexpr LONG kRightYearParameters = 5027;
inline constexpr LONG kRightClassification = 5028;

inline constexpr LONG kRightRegistryList = 5041;
inline constexpr LONG kRightAddRegistry = 5042;
inline constexpr LONG kRightEditRegistry = 5043;
inline constexpr LONG kRightDeleteRegistry = 5044;
inline constexpr LONG kRightBlockRegistry = 5045;
inline constexpr LONG kRightRegistryElements = 5046;

// The opening balance.
inline constexpr LONG kRightBOPrzeniesienie = 5111;
inline constexpr LONG kRightBOWprowadzanie = 5112;
inline constexpr LONG kRightBOZatwierdzanie = 5113;
inline constexpr LONG kRightBOKorekta = 5114;
inline constexpr LONG kRightBODrukowanie = 5115;
inline constexpr LONG kRightBOHistoria = 5116;

// Access numbers, as IFlgInstance::CheckAccess takes them: features that an installation may lack.
inline constexpr LONG kAccessNone = -1;  // nothing is checked
inline constexpr LONG kAccessAutomaticNumbering = 18;
inline constexpr LONG kAccessContractorSymbol = 28;
inline constexpr LONG kAccessRegistries = 32;
// The potential causes of settlement balances that disagree with the accounts' own, before a transfer.
inline constexpr LONG kAccessSettlementCauses = 34;
inline constexpr LONG kAccessFlags = 38;
// Carrying the balance of settlement accounts over as a balance, not as the two sides' turnovers.
inline constexpr LONG kAccessOneSidedSettlements = 51;
inline constexpr LONG kAccessListSettings = 58;
inline constexpr LONG kAccessPartnerSettlements = 62;

// The programs in which flagging is looked up.
inline constexpr LONG kProgramFlags = 51;
inline constexpr LONG kProgramsWithFlags[] = {47, kProgramFlags};
// The programs in which a value of an own field kept in the object's row of own fields may be edited, and
// the feature that it needs there.
inline constexpr LONG kProgramsWithOwnFields[] = {35, 47, kProgramFlags};
inline constexpr LONG kAccessOwnFields = kAccessContractorSymbol;
