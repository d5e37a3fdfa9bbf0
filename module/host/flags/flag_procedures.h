#pragma once

#include "platform/ado/ado.h"

// The stored procedures that change an object's flag. Failures are raised.

struct FlagTarget {
  _ConnectionPtr connection;
  LONG group = 0;
  LONG object_id = 0;
  // Who makes the change.
  LONG user_id = 0;
};

// Sets or replaces the flag and its comment, which may be Null.
void SetFlag(const FlagTarget& target, LONG flag_id, const Variant& comment);
void RemoveFlag(const FlagTarget& target);
// What the column cannot hold is cut off.
void AppendFlagComment(const FlagTarget& target, LONG object_type, LONG flag_id, TextView comment);
