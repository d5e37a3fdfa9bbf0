#pragma once

#include "platform/base/types.h"

// The ids of the host's own windows. They lie above those of the modules, whose commands pass through the
// main window too.
namespace app {

inline constexpr UINT kCmdChooseYear = 40001;
inline constexpr UINT kCmdNewYear = 40002;
inline constexpr UINT kCmdQuit = 40003;
// Plus the index of a module.
inline constexpr UINT kCmdFirstModule = 40010;
// The opening balance of the open year.
inline constexpr UINT kCmdBOWprowadz = 40030;
inline constexpr UINT kCmdBOKoryguj = 40031;
inline constexpr UINT kCmdBOZatwierdz = 40032;
inline constexpr UINT kCmdBOHistoria = 40033;
inline constexpr UINT kCmdBODrukuj = 40034;
// Plus the index of a year in the menu of years.
inline constexpr UINT kCmdFirstYear = 41000;
inline constexpr UINT kCmdLastYear = 41999;

inline constexpr UINT kControlModules = 40101;
inline constexpr UINT kControlYear = 40102;
inline constexpr UINT kControlPlaceholderText = 40103;
inline constexpr UINT kPlaceholderId = 40104;
inline constexpr UINT kBalancePageId = 40105;
inline constexpr UINT kControlBalanceTitle = 40106;
inline constexpr UINT kControlBalanceState = 40107;

inline constexpr UINT kDialogNewYear = 40200;
inline constexpr UINT kControlEmptyChart = 40201;
inline constexpr UINT kControlTemplateChart = 40202;
inline constexpr UINT kControlCopiedChart = 40203;
inline constexpr UINT kControlSourceYear = 40204;
inline constexpr UINT kControlLinkRegistries = 40205;
inline constexpr UINT kControlKeepSettlements = 40206;

inline constexpr UINT kDialogLogIn = 40300;
inline constexpr UINT kControlPassword = 40301;
inline constexpr UINT kControlPasswordRefusal = 40302;

}  // namespace app
