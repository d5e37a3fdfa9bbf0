#pragma once

#include "app/instance/host.h"
#include "platform/com/object.h"
#include "platform/tessaran/interfaces/window.h"
#include "platform/ui/window.h"

namespace app {

// The opening balance of the open year, where the main window offers it: its menu, and a page among the
// modules that tells how far the balance has come and leads to what can be done with it. Each command asks
// for its right, and the balance says why when it refuses.
class OpeningBalancePage : public CWnd {
 public:
  // Registers the commands on `window`, whose IFlgWnd `frame` owns the balance's windows.
  OpeningBalancePage(Host& host, CWnd& window, IFlgWnd* frame);

  static ui::MenuItem Menu();
  // Creates the panel; the window places it.
  void CreatePage();
  // Reads the balance again.
  void ShowState();

 private:
  void Register(CCmdTarget& target);
  void Run(UINT command);
  bool IsAllowed(UINT command) const;

  Host& host_;
  CWnd& window_;
  com::Ptr<IFlgWnd> frame_;
};

}  // namespace app
