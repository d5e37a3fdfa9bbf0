#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/base/types.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

// A failure travels in one of two ways: across an interface as an HRESULT with the thread's error
// information beside it, and inside an implementation as a _com_error. com::Check turns the first into
// the second and com::Guarded turns it back; the description survives both.
namespace com {

struct ErrorInfo {
  // The failure that the record describes. A record left by another failure is never taken for this one.
  HRESULT code = E_FAIL;
  CString description;
  CString source;
  IID iid;
};

}  // namespace com

class _com_error : public std::exception {
 public:
  explicit _com_error(HRESULT code, CString description = {});
  explicit _com_error(com::ErrorInfo info);

  HRESULT Error() const { return info_.code; }
  // Empty when the failure came without error information.
  const CString& Description() const { return info_.description; }
  // The description, or else a general text for the code.
  CString ErrorMessage() const;
  const com::ErrorInfo& Info() const { return info_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  com::ErrorInfo info_;
  std::string what_;
};

namespace com {

void SetErrorInfo(ErrorInfo info);
// Takes the thread's error information away, if there is any.
std::optional<ErrorInfo> GetErrorInfo();
// Looks at the thread's error information, if it describes `code`.
const ErrorInfo* PeekErrorInfo(HRESULT code);

// Sets error information and answers `code`: `return com::Fail(E_FAIL, L"...");`
HRESULT Fail(HRESULT code, CString description);

// A library that defines codes keeps a static one of these, so that they are told in words even when they
// come without a description. `text_of` answers an empty text for a code that is not its own.
class ErrorTextSource {
 public:
  explicit ErrorTextSource(CString (*text_of)(HRESULT code));
  ErrorTextSource(const ErrorTextSource&) = delete;
  ErrorTextSource& operator=(const ErrorTextSource&) = delete;
  ~ErrorTextSource();

  CString TextOf(HRESULT code) const { return text_of_(code); }

 private:
  CString (*text_of_)(HRESULT code);
};

// The Polish text of a code that came without a description. A code that nobody knows shows as its number.
CString GeneralErrorText(HRESULT code);
// The description that goes with the failure just returned, or else the general text.
CString ErrorText(HRESULT code);

// Throws `code` together with the error information that describes it.
[[noreturn]] void Raise(HRESULT code);

// Raises a failure. A success passes, so that S_FALSE can still be told from S_OK.
inline bool Check(HRESULT hr) {
  if (FAILED(hr)) Raise(hr);
  return hr == S_OK;
}

// Throws `code` alone, without looking for error information.
[[noreturn]] void Throw(HRESULT code);

// Raises `code` unless the condition holds: `com::Require(out, E_POINTER);`. The throw is made elsewhere, so
// that a check that passes, as one on every call through a com::Ptr, costs no call.
template <class Condition>
void Require(const Condition& condition, HRESULT code) {
  if (!condition) [[unlikely]]
    Throw(code);
}

// Inside a catch block: the code of the exception being handled, with its error information set.
// Overflow is DISP_E_OVERFLOW, a domain error DISP_E_DIVBYZERO, lack of memory E_OUTOFMEMORY and any other
// foreign exception E_FAIL.
HRESULT CaughtError() noexcept;

// The boundary guard of every interface method. The body answers an HRESULT, or nothing for S_OK.
template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
      body();
      return S_OK;
    } else {
      return body();
    }
  } catch (...) {
    return CaughtError();
  }
}

// The whole of a plain getter: `return com::Store(out, id_);`
template <class Out, class Value>
HRESULT Store(Out* out, Value&& value, HRESULT when_null = E_POINTER) {
  if (!out) return when_null;
  *out = std::forward<Value>(value);
  return S_OK;
}

// Keeps the thread's error information across clean-up calls that may replace it.
class ErrorInfoKeeper {
 public:
  ErrorInfoKeeper() : kept_(GetErrorInfo()) {}
  ErrorInfoKeeper(const ErrorInfoKeeper&) = delete;
  ErrorInfoKeeper& operator=(const ErrorInfoKeeper&) = delete;
  ~ErrorInfoKeeper() {
    if (kept_) SetErrorInfo(std::move(*kept_));
  }

 private:
  std::optional<ErrorInfo> kept_;
};

}  // namespace com
