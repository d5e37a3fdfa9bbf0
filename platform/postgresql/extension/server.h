#pragma once

// What the functions of the server library share. PostgreSQL's headers are C.
extern "C" {
#include <postgres.h>
// After postgres.h.
#include <fmgr.h>
}

#include <string_view>

namespace extension {

inline std::string_view View(const text* value) { return {VARDATA_ANY(value), VARSIZE_ANY_EXHDR(value)}; }

// The SQLSTATE of a failure of the layer's own code. Its detail is "tsql:" and the HRESULT in hexadecimal,
// which the engine gives its client back.
inline constexpr int kLayerFailure = MAKE_SQLSTATE('K', 'X', '0', '0', '1');

// Reports the failure that is being handled (in a catch block): copies its text out, so that the caller can
// raise it once every C++ object is gone.
struct Failure {
  char* message = nullptr;
  unsigned code = 0;
};
Failure CurrentFailure() noexcept;
[[noreturn]] void Raise(const Failure& failure);

// Computes `body` where no exception may leave. PostgreSQL's errors unwind with longjmp, which must
// pass no C++ frame that has objects to destroy.
template <class Body>
Datum Guarded(const Body& body) {
  Failure failure;
  Datum result = 0;
  try {
    result = body();
  } catch (...) {
    failure = CurrentFailure();
  }
  if (failure.message) Raise(failure);
  return result;
}

}  // namespace extension
