#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/com/error.h"
#include "platform/ui/commands/command.h"
#include "platform/ui/commands/keys.h"
#include "platform/ui/commands/menu.h"
#include "platform/ui/window_handle.h"

class QWidget;

namespace ui {

class Item;
struct WindowState;

// On the screen, in device-independent pixels.
struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;

  bool operator==(const Size&) const = default;
};

// What a control tells its parent. Only the user's doing is reported, never a change made by the program.
enum class Event {
  kClicked,      // a button or a link; unless handled, it becomes the command with the control's id
  kChanged,      // the text, the check or the selection
  kChosen,       // a look-up edit got or lost its item; a list item was double-clicked
  kFocusLost,    // an edit was left
  kFocusGained,  // an edit was entered
};

enum class Font { kNormal, kBold, kLarge, kTitle, kMuted, kFixed };

enum class Severity { kError, kWarning, kInformation };

// A badge at a control's corner with a tip that explains it.
struct Mark {
  Severity severity = Severity::kError;
  CString title;
  CString text;
};

// A control bears one mark of each kind; a field error hides the other while it lasts.
enum class MarkKind { kFieldError, kInfoIcon };

// The arguments of a private window message.
struct MessageArgs {
  LONG value = 0;
  CWnd* window = nullptr;
};

}  // namespace ui

// A window: a plain object that owns a widget for part of its life. Without a widget its operations do
// nothing. A window does not own the objects of its child windows, except the controls of its layout; when
// it is destroyed they only lose their widgets. Failures that escape from a handler are shown to the user.
class CWnd : public CCmdTarget {
 public:
  CWnd();
  // Destroys the widget. The hooks of a derived class are gone by then: call DestroyWindow in the derived
  // destructor if they matter.
  ~CWnd() override;

  // Creates a panel that holds `layout`. It shows once a parent has taken it with PlaceChild.
  void CreatePanel(const ui::Item& layout);
  // Puts `child` into a ui::Slot of this window's layout and gives it the slot's id. A slot may hold several
  // children, of which all but one are hidden. Raises E_INVALIDARG when there is no such slot.
  void PlaceChild(UINT slot_id, CWnd& child);
  // Runs OnDestroy, destroys the child windows and the widget, then runs PostNcDestroy.
  void DestroyWindow();
  bool IsWindow() const;

  // For code that sees Qt: adopts a widget, which is deleted with this window. A widget that wants a key
  // before any PreTranslateMessage accepts the key's ShortcutOverride event.
  void Attach(QWidget* widget);
  QWidget* widget() const;

  UINT GetDlgCtrlID() const;
  void SetDlgCtrlID(UINT id);
  // Null for a top-level window.
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent();
  std::vector<CWnd*> GetChildren() const;
  // Among the direct children, so two pages may use the same id. Null when there is none.
  CWnd* GetDlgItem(UINT id) const;
  // At any depth, nearer ones first.
  CWnd* GetDescendantWindow(UINT id) const;
  // The child that the layout is known to have: Get<CComboBox>(kTyp). Raises E_INVALIDARG otherwise.
  template <class T = CWnd>
  T& Get(UINT id) const {
    T* child = dynamic_cast<T*>(GetDlgItem(id));
    if (!child) RaiseNoControl(id);
    return *child;
  }

  // The text of a control or the caption of a top-level window.
  virtual CString GetWindowText() const;
  virtual void SetWindowText(TextView text);
  // The plain text of the control's label in a form, without the colon; empty when it has none.
  CString GetLabelText() const;
  void SetToolTip(TextView text);
  void SetFont(ui::Font font);
  ui::Size GetSize() const;
  // For a top-level window. It stays within the screen and no smaller than its contents need.
  void SetSize(ui::Size size);
  // The same in the screen's own pixels.
  ui::Size GetSizeInPixels() const;
  void SetSizeInPixels(ui::Size size);
  // The share of the screen's free area that a top-level window takes, in kScreenShareUnits of its width and
  // of its height: the size to save, which comes back as the same share of any screen at any size of drawing.
  static constexpr LONG kScreenShareUnits = 100'000;
  ui::Size GetScreenShare() const;
  void SetScreenShare(ui::Size share);

  // The label of a control in a form is shown and dimmed with it.
  void ShowWindow(bool show);
  bool IsWindowVisible() const;
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  // A read-only control shows its value and takes no input, whether or not it is enabled.
  virtual void SetReadOnly(bool read_only);
  bool IsReadOnly() const;

  // A window that takes no input itself passes the focus to its first tab stop.
  virtual void SetFocus();
  // Whether the focus is in this window or below it.
  bool HasFocus() const;
  // The direct child that holds the focus, or held it when the top-level window was last active.
  CWnd* GetFocusedChild() const;

  void SetMark(ui::MarkKind kind, std::optional<ui::Mark> mark);
  const std::optional<ui::Mark>& GetMark(ui::MarkKind kind) const;
  // Pops up the tip of the mark without waiting for the mouse.
  void ShowMarkTip();

  // Shows a menu as it stands and answers the chosen id, or 0. Without a position it opens at the window.
  UINT TrackPopupMenu(const ui::Menu& menu, std::optional<ui::Point> position = {});
  // Shows a menu of `target`'s commands in their current state and runs the chosen one.
  void RunPopupMenu(const ui::Menu& menu, CCmdTarget& target, std::optional<ui::Point> position = {});

  // Handles an event of the direct child `id`.
  void OnControl(UINT id, ui::Event event, std::function<void()> handler);
  // Tells the parent what the user did with this control.
  void NotifyParent(ui::Event event);

  // Private messages. One that has no handler answers 0.
  void OnMessage(UINT message, std::function<LONG(const ui::MessageArgs&)> handler);
  LONG SendMessage(UINT message, const ui::MessageArgs& args = {});
  bool HandlesMessage(UINT message) const;
  // Runs `action` after the current event, unless the widget is destroyed first.
  void Post(std::function<void()> action);

  // A key goes to the focused window and then to each of its parents until one answers true; only then does
  // the widget get it. Text edits keep their editing keys and Enter. The base tries SetAccelerators' table.
  virtual bool PreTranslateMessage(const ui::Key& key);
  void SetAccelerators(ui::Accelerators table);

  // The hooks below are called by the platform.

  // An event of a direct child. The base runs the handlers of OnControl.
  virtual void OnNotify(CWnd& control, ui::Event event);
  virtual void OnShowWindow(bool /*shown*/) {}
  // The position is missing when the keyboard asked. Answering false leaves the request to the parent.
  virtual bool OnContextMenu(std::optional<ui::Point> /*position*/) { return false; }
  // After each input of the user. The base enables the buttons and links of its layout for whose ids
  // OnCmdMsg finds an update handler.
  virtual void OnUpdateCommandStates();
  // For a mere frame around other windows: its children count as children of its parent.
  virtual bool PassesChildrenToParent() const { return false; }
  // The widget and the children still exist.
  virtual void OnDestroy() {}
  // The last call that the window gets; it may delete itself.
  virtual void PostNcDestroy() {}

 protected:
  // Brings the widget in line with EnableWindow and SetReadOnly. The base ignores `read_only`.
  virtual void ApplyState(bool enabled, bool read_only);

 private:
  friend struct ui::WindowState;

  [[noreturn]] static void RaiseNoControl(UINT id);

  std::unique_ptr<ui::WindowState> state_;
};
