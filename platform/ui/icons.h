#pragma once

#include "platform/base/types.h"

namespace ui {

// The program's icons. They are drawn as outlines, so they are sharp at any size and scale.
enum class Icon {
  kNone,
  kAdd,
  kAddChild,
  kAddSibling,
  kEdit,
  kDelete,
  kShow,
  kPrint,
  kLink,
  kUnlink,
  kLock,
  kUnlock,
  kFlag,
  kRemoveFlag,
  kFilter,
  kFind,
  kRefresh,
  kSettings,
  kCalendar,
  kAccounts,
  kRegistry,
  kList,
  kPerson,
  kTag,
  kScript,
  kCheck,
  kClose,
  kInfo,
  kQuestion,
  kWarning,
  kError,
  kApplication,
};

// The icon that stored data calls `name`: the enumerator in lower case with underscores ("add_child").
// kNone for an unknown name.
Icon IconByName(TextView name);

}  // namespace ui
