#pragma once

#include "platform/com/error.h"

// The text that goes with the failure just returned: the thread's error information if it describes that
// code, else the code's text from the message table, else a general one.
class CGetErrorInfo {
 public:
  explicit CGetErrorInfo(HRESULT code) : description_(com::ErrorText(code)) {}

  const CString& Description() const { return description_; }

 private:
  CString description_;
};
