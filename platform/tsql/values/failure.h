#pragma once

#include "platform/base/format.h"
#include "platform/tsql/errors.h"

namespace tsql {

// Raises an Error without a place; the statement that is running adds its line.
template <class... Args>
[[noreturn]] void Fail(HRESULT code, TextView pattern, const Args&... args) {
  throw Error(code, base::Format(pattern, args...));
}

// The same for a command that is wrong in itself.
template <class... Args>
[[noreturn]] void Refuse(TextView pattern, const Args&... args) {
  Fail(DB_E_ERRORSINCOMMAND, pattern, args...);
}

}  // namespace tsql
