#pragma once

#include "platform/ui/message_box.h"

// The framework's message box. Answers the button pressed.
inline int TipMsgBox(HWND owner, TextView text, TextView caption, UINT style = MB_ICONINFORMATION,
                     TextView details = {}) {
  return ui::ShowMessage({owner, CString(caption), CString(text), CString(details), style});
}
