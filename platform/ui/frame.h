#pragma once

#include "platform/ui/layout.h"

// A main window: a menu bar, a tool bar, a layout and a status line. Menus and tools send their commands to
// the frame and are enabled as its OnCmdMsg says.
class CFrameWnd : public CWnd {
 public:
  void Create(TextView title, const ui::Item& layout, ui::Size size);
  // Shows the window and returns when it has been closed and destroyed.
  void Run();
  // What the close box does: asks OnClose, then destroys the window.
  void Close();

  // These replace what was there, also from within one of their own commands.
  void SetMenu(const ui::Menu& menu);
  // A button for each item, with its caption and shortcut as the tip; a submenu drops down. Empty hides it.
  void SetToolBar(const ui::Menu& tools);
  void SetStatusText(TextView left, TextView right = {});

  void OnUpdateCommandStates() override;

 protected:
  // Answer false to stay open.
  virtual bool OnClose() { return true; }
};
