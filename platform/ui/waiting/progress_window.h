#pragma once

#include <memory>

#include "platform/base/types.h"

namespace ui {

// Tells the user about long work on the calling thread: its title, its stage and "120 z 4 500", and under the
// bar a line such as the item at hand. It appears once the work has taken a moment and closes when it is
// destroyed. Its calls keep all windows painted while input waits, and are cheap enough for every row.
// Harmless in a process without windows.
class ProgressWindow {
 public:
  ProgressWindow();
  ~ProgressWindow();

  void SetTitle(TextView title);
  // With equal bounds the stage has no count.
  void BeginStage(TextView text, LONG lower, LONG upper);
  void SetPosition(LONG position);
  void EndStage();
  // Too long a line is cut short with an ellipsis, so that the window keeps its width.
  void SetMessage(TextView text);
  // Appears at once, before a single long step.
  void Show();

 private:
  class View;
  std::unique_ptr<View> view_;
};

}  // namespace ui
