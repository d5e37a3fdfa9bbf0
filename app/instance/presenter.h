#pragma once

#include <optional>

#include "platform/base/types.h"
#include "platform/ui/window_handle.h"

namespace app {

struct Message {
  CString caption;
  CString text;
  CString details;
  // Null for the current window.
  HWND owner = nullptr;
};

struct ProgressState {
  CString title;
  // None between stages. A stage may have no text.
  std::optional<CString> stage;
  LONG lower = 0;
  LONG upper = 0;
  LONG position = 0;
  // Under the bar; empty between stages.
  CString message;
};

// How the instance reaches the user: a main window, a terminal or a test. The defaults are those of a program
// without windows.
class Presenter {
 public:
  virtual ~Presenter() = default;

  // Returns once the user has seen it.
  virtual void ShowMessage(const Message& message) = 0;
  // A line for whoever looks into a fault.
  virtual void Log(TextView line) = 0;

  // Called at every change, which may be once for each of very many rows.
  virtual void ShowProgress(const ProgressState& /*state*/) {}
  virtual void HideProgress() {}

  virtual HWND CurrentWindow() { return nullptr; }
  // What the user is working on.
  virtual void SetCaption(TextView /*caption*/) {}
  virtual void EnableInput(bool /*enabled*/) {}
};

}  // namespace app
