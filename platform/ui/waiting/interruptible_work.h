#pragma once

#include <chrono>
#include <memory>

#include "platform/base/types.h"

namespace ui {

// Lets the user stop long work that runs on the calling thread, such as a script. Once the work has taken a
// few seconds, a window with `text` and the button "Przerwij" appears over the others, which take no input
// until the work ends. Work begun while another lives is part of it: it shares the window and the answer.
// Harmless in a process without windows.
class InterruptibleWork {
 public:
  explicit InterruptibleWork(TextView text);
  InterruptibleWork(const InterruptibleWork&) = delete;
  InterruptibleWork& operator=(const InterruptibleWork&) = delete;
  ~InterruptibleWork();

  // Whether the user has asked the work that runs now to stop; false while there is none. Cheap enough to be
  // asked every few steps of the work: it reads the clock, and only now and then paints the window and takes
  // its input.
  static bool StopRequested();

 private:
  class View;

  bool AskUser();

  CString text_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // Made when the window first appears.
  std::unique_ptr<View> view_;
};

}  // namespace ui
