#pragma once

#include "platform/ui/layout.h"
#include "platform/ui/message_box.h"

class QEventLoop;

inline constexpr UINT ID_HELP = 57670;

namespace ui {

struct DialogTemplate {
  // The title of the dialog, or the text of a page's tab.
  CString caption;
  Item body;
  // The row at the bottom, kept to the right unless it holds a Stretch. A page or a pane has none.
  std::vector<Item> buttons;
  // The size to open with, when more than the contents need is wanted.
  Size size;
  // The free room around the contents.
  Size margins = {16, 14};
};

// "OK", "Anuluj" and "Pomoc".
std::vector<Item> OkCancelButtons();
// "Zamknij" (IDCANCEL) and "Pomoc".
std::vector<Item> CloseButtons();
// The one or the other, for a dialog that also serves to show its data.
std::vector<Item> EditButtons(bool read_only);

}  // namespace ui

// A window made from a template: a modal dialog, or a page or pane inside another window. IDOK and Enter
// lead to OnOK; IDCANCEL, and Esc and the close box once CanCloseUnasked agrees, to OnCancel. A child passes
// those two on to its parent.
class CDialog : public CWnd {
 public:
  // The owner is the window over which DoModal runs; it may be null.
  explicit CDialog(UINT template_id, CWnd* owner = nullptr);

  virtual ui::DialogTemplate Template() const = 0;
  UINT template_id() const { return template_id_; }
  CWnd* owner() const { return owner_; }

  // Creates the window, runs it until EndDialog and destroys it. Answers what EndDialog was given. A failure
  // of OnInitDialog is shown and answers IDCANCEL.
  virtual int DoModal();
  // The two halves of DoModal, for a dialog that keeps its window between runs. CreatePopup raises the
  // failures of OnInitDialog.
  void CreatePopup();
  int RunModalLoop(CWnd* owner);
  // Inside OnInitDialog it keeps the dialog from appearing at all.
  void EndDialog(int result);

  // Creates the window as a page or pane of `parent`, with the template id as its id. It stays hidden until
  // PlaceChild or CTabCtrl::ShowPage. Failures of OnInitDialog are raised.
  virtual void Create(CWnd& parent);
  bool IsPopup() const { return popup_; }

  // A menu bar whose commands go to this dialog.
  void SetMenu(const ui::Menu& menu);
  // "Pomoc" and F1 show it.
  void SetHelpTopic(TextView topic) { help_topic_ = topic; }

  bool PreTranslateMessage(const ui::Key& key) override;
  // Esc and the close box, which may be pressed by mistake, cancel a modal dialog only if this agrees; it may
  // ask the user first. The Cancel button does not ask.
  virtual bool CanCloseUnasked() { return true; }

 protected:
  // The controls exist; the window is not yet shown.
  virtual void OnInitDialog() {}
  virtual void OnOK();
  virtual void OnCancel();
  // Everything that the window holds. The base puts the buttons below the body.
  virtual ui::Item Compose(const ui::DialogTemplate& source) const;

 private:
  void Initialize(const ui::DialogTemplate& source);
  void OnHelp();
  void PassToParent(UINT command);

  UINT template_id_;
  CWnd* owner_;
  CString help_topic_;
  bool popup_ = false;
  std::optional<int> result_;
  QEventLoop* loop_ = nullptr;
};
