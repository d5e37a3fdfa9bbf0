#pragma once

#include "platform/tessaran/windows/dialog/flg_dialog.h"

class CFlgAssocSvc;

// The strip at the top of a module window: its title, which drops down the associated services, and links for
// the main commands. A link is enabled as its command is.
class CFlgTitleWnd : public CFlgDialog {
 public:
  static constexpr UINT kCaptionId = 2000;

  // A link for each item. One that has items of its own drops them down.
  CFlgTitleWnd(UINT template_id, TextView title, ui::Menu links);

  // Before the window is created.
  void SetAssocSvc(CFlgAssocSvc* services) { assoc_svc_ = services; }
  // Commands go to the main window first, unless this says otherwise, and then to the strip's parent.
  void SetCommandsToMainWindow(bool to_main) { to_main_window_ = to_main; }
  void SetTitle(TextView title);
  // Beside the title, such as the fiscal year.
  void SetSubtitle(TextView subtitle);

  ui::DialogTemplate Template() const override;
  void OnNotify(CWnd& control, ui::Event event) override;
  void OnUpdateCommandStates() override;

 protected:
  // An override must call this one.
  void SubclassControls() override;

 private:
  class Route;

  bool HasAssocSvc() const;

  CString title_;
  CString subtitle_;
  ui::Menu links_;
  CFlgAssocSvc* assoc_svc_ = nullptr;
  bool to_main_window_ = true;
};
