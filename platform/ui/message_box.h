#pragma once

#include <functional>

#include "platform/base/types.h"
#include "platform/ui/window_handle.h"

// The ids of the standard buttons. They are also the answers of message boxes and of modal runs.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The style of a message: one set of buttons, one icon and optionally the default button, joined with |.
// Scripts pass the same numbers.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONHAND = MB_ICONERROR;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
// The bits of a style that hold its buttons, its icon and its default button.
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFMASK = 0x300;

namespace ui {

struct Message {
  // Without one the message stands over the active window.
  HWND owner = nullptr;
  CString caption;
  // Plain text; it is never taken for markup.
  CString text;
  // Further explanation, shown below the text.
  CString details;
  UINT style = MB_OK;
};

// Shows a message and answers the button pressed. In a process without windows it writes the message to
// the standard error stream and answers RefusingAnswer.
int ShowMessage(const Message& message);

// The buttons of a style, from left to right.
std::vector<int> MessageButtons(UINT style);
// What closing the box means: IDCANCEL if it is offered, else IDNO, else IDOK.
int RefusingAnswer(UINT style);

// While it lives, every message of the process goes to `answer` instead. The latest handler wins; they
// must end in the reverse order of their creation.
class MessageHandler {
 public:
  using Answer = std::function<int(const Message&)>;

  explicit MessageHandler(Answer answer);
  MessageHandler(const MessageHandler&) = delete;
  MessageHandler& operator=(const MessageHandler&) = delete;
  ~MessageHandler();

 private:
  Answer previous_;
};

// Runs something that the user asked for. A failure that escapes is shown under the caption "Błąd" and
// goes no further. Answers whether the action ran to its end.
bool RunShowingErrors(HWND owner, const std::function<void()>& action);

}  // namespace ui
