#pragma once

#include "platform/base/types.h"

// The ids that the host and the module windows agree on.

// The commands on data objects. Each is the first of a range, in which the offset chooses the kind of object.
inline constexpr UINT kCommandRangeSize = 16;
inline constexpr UINT kCmdAdd = 13312;
inline constexpr UINT kCmdEdit = 13328;
inline constexpr UINT kCmdDelete = 13344;
inline constexpr UINT kCmdPrint = 13360;
inline constexpr UINT kCmdShow = 13376;
inline constexpr UINT kCmdAddFromSelected = 13392;
// Ranges of the same size for the entries of a service's tables.
inline constexpr UINT kCmdParamFunction = 13408;
inline constexpr UINT kCmdReport = 13424;

constexpr UINT LastOfRange(UINT first) { return first + kCommandRangeSize - 1; }

// The filter pane's menu.
inline constexpr UINT kCmdSelectAll = 17537;
inline constexpr UINT kCmdFind = 17538;
inline constexpr UINT kCmdFilter = 17539;
inline constexpr UINT kCmdRefresh = 17540;
inline constexpr UINT kCmdRestoreFilters = 17541;
// The menu of the row-information line.
inline constexpr UINT kCmdToggleRowCount = 17542;
inline constexpr UINT kCmdToggleSelectedCount = 17543;
inline constexpr UINT kCmdToggleCurrentRow = 17544;

// Given to the context-menu functions and shortcuts that the database describes.
inline constexpr UINT kCmdFirstFunction = 18432;
inline constexpr UINT kCmdLastFunction = 18943;

inline constexpr UINT kCmdSetFlag = 20160;
inline constexpr UINT kCmdRemoveFlag = 20161;

// The children of a view. The view itself stands in the slot kWorkAreaId of the host's window.
inline constexpr UINT kTitlePaneId = 59393;
inline constexpr UINT kFilterPaneId = 59394;
inline constexpr UINT kWorkAreaId = 59648;

// Messages to a view. With the value 1 and one of its panes as the window: read the list again.
inline constexpr UINT kMsgPaneChanged = 0x8028;
// Read the row whose number is the value again.
inline constexpr UINT kMsgRereadRow = 0x0465;
