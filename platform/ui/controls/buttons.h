#pragma once

#include "platform/ui/window.h"

// What buttons, links and check boxes share. Read-only mode disables them.
class CButtonBase : public CWnd {
 public:
  CString GetWindowText() const override;
  void SetWindowText(TextView text) override;

 protected:
  void ApplyState(bool enabled, bool read_only) override;
};

// A click reports Event::kClicked, which becomes the parent's command of the same id. IDOK is the default
// button of its dialog.
class CButton : public CButtonBase {
 public:
  explicit CButton(TextView text, ui::Icon icon = ui::Icon::kNone);

  // With a menu, a click drops it down instead. Its commands go to the parent.
  void SetMenu(ui::Menu menu);
  // For a menu that is read only when it is wanted. An empty one does not open.
  void SetMenuSource(std::function<ui::Menu()> source);
  // Takes the chosen id in place of the parent; the menu is then shown as it stands.
  void OnMenuChoice(std::function<void(UINT id)> handler);
  // Makes Enter anywhere in the dialog click this button.
  void SetDefault();

 protected:
  struct AsLink {};
  CButton(AsLink, TextView text, ui::Icon icon);

 private:
  void Init(TextView text, ui::Icon icon);
  void OnClick();

  std::function<ui::Menu()> menu_source_;
  std::function<void(UINT)> on_menu_choice_;
};

// A button that looks like a link.
class CHyperLink : public CButton {
 public:
  explicit CHyperLink(TextView text, ui::Icon icon = ui::Icon::kNone) : CButton(AsLink{}, text, icon) {}
};

// A check box or a radio button. Reports Event::kChanged.
class CCheckBox : public CButtonBase {
 public:
  enum class Look { kCheck, kRadio };

  CCheckBox(TextView text, Look look);

  bool GetCheck() const;
  void SetCheck(bool checked);
};
