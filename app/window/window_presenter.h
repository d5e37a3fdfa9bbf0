#pragma once

#include <optional>

#include "app/instance/presenter.h"
#include "platform/ui/waiting/progress_window.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace app {

// Reaches the user through message boxes and the progress window. It needs a ui::Application.
class WindowPresenter : public Presenter {
 public:
  // The window that the user works in while no dialog is open; null for none.
  void set_main_window(HWND window) { main_window_ = window; }
  // Has the progress window appear now, for work that may start with one long step. HideProgress ends it.
  void RevealProgress();

  void ShowMessage(const Message& message) override;
  void Log(TextView line) override;
  void ShowProgress(const ProgressState& state) override;
  void HideProgress() override;
  HWND CurrentWindow() override;
  void EnableInput(bool enabled) override;

 private:
  HWND main_window_ = nullptr;
  std::optional<ui::ProgressWindow> progress_;
  // What the progress window shows.
  ProgressState shown_;
  std::optional<CWaitCursor> busy_;
};

}  // namespace app
