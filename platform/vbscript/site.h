#pragma once

#include <optional>

#include "platform/com/dispatch.h"

namespace vbscript {

// The low bits of MsgBox's style choose the buttons.
enum class Buttons { kOk, kOkCancel, kAbortRetryIgnore, kYesNoCancel, kYesNo, kRetryCancel };
// The next bits choose the icon.
enum class Icon { kNone = 0, kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64 };
enum class Answer { kOk = 1, kCancel, kAbort, kRetry, kIgnore, kYes, kNo };

struct Message {
  CString text;
  // Empty when the script gave none.
  CString title;
  Buttons buttons = Buttons::kOk;
  Icon icon = Icon::kNone;
  // Counted from 0.
  int default_button = 0;
};

// All that a script can reach besides its named objects. A raised failure is a run-time error of the script.
class Site {
 public:
  virtual ~Site() = default;

  virtual Answer MsgBox(const Message& message) = 0;
  // Nothing when the user cancels.
  virtual std::optional<CString> InputBox(TextView prompt, TextView title, TextView proposal) = 0;
  // Null when there is no such class or scripts may not have it.
  virtual com::Ptr<IDispatch> CreateObject(TextView prog_id) = 0;
};

}  // namespace vbscript
