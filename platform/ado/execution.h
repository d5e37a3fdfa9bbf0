#pragma once

#include <chrono>
#include <optional>
#include <span>

#include "platform/ado/enums.h"
#include "platform/tsql/result.h"

// What connections and commands share when they run a batch.
namespace ado {

inline constexpr LONG kDefaultTimeoutSeconds = 30;

// A time-out of 0 asks for no limit. Even that wait must end, so it gets an hour.
inline std::chrono::seconds WaitOf(LONG timeout_seconds) {
  return timeout_seconds > 0 ? std::chrono::seconds(timeout_seconds) : std::chrono::hours(1);
}

// For scripts: the command type among the bits of an Options argument. The other bits change nothing.
inline CommandTypeEnum CommandTypeIn(std::optional<LONG> options, CommandTypeEnum fallback = adCmdText) {
  for (const CommandTypeEnum type : {adCmdText, adCmdTable, adCmdStoredProc}) {
    if (options > 0 && (*options & type)) return type;
  }
  return fallback;
}

// A procedure's name is a batch as it stands.
inline CString BatchText(TextView text, CommandTypeEnum type) {
  return (type == adCmdTable ? L"SELECT * FROM " : L"") + CString(text);
}

// The count of the last statement that reported one, or -1.
inline LONG RowsAffected(std::span<const tsql::Result> results) {
  LONG affected = -1;
  for (const tsql::Result& result : results) {
    if (!result.rows) affected = result.rows_affected;
  }
  return affected;
}

// For scripts: fills the optional RecordsAffected argument of an Execute.
inline void ReportAffected(std::span<const tsql::Result> results, Variant& affected) {
  if (!affected.IsMissing()) affected = RowsAffected(results);
}

}  // namespace ado
