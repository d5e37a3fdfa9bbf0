#pragma once

#include <chrono>
#include <span>

#include "platform/tsql/result.h"

// What connections and commands share when they run a batch.
namespace ado {

inline constexpr LONG kDefaultTimeoutSeconds = 30;

// A time-out of 0 asks for no limit. Even that wait must end, so it gets an hour.
inline std::chrono::seconds WaitOf(LONG timeout_seconds) {
  return timeout_seconds > 0 ? std::chrono::seconds(timeout_seconds) : std::chrono::hours(1);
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
