#pragma once

#include <functional>
#include <memory>

#include "platform/base/types.h"
#include "platform/ui/window_handle.h"

namespace ui {

// Whether windows could be opened. Ask before making an Application: the toolkit aborts without a display.
bool IsDisplayAvailable();

// Whether an Application exists. Without one, creating a window raises E_UNEXPECTED.
bool HasWindows();

// The toolkit, with the program's look and in Polish. At most one exists, and it outlives all windows.
// While it does, messages are shown in boxes.
class Application {
 public:
  explicit Application(TextView name);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Has every window's OnUpdateCommandStates run soon. Input does this by itself; call it after a change that
// came another way.
void InvalidateCommandStates();

// Who shows a help topic. Until there is someone, dialogs leave their help button out.
void SetHelpHandler(std::function<void(HWND owner, const CString& topic)> handler);
bool IsHelpAvailable();
void ShowHelp(HWND owner, const CString& topic);

}  // namespace ui
