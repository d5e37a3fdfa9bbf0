#pragma once

#include <vector>

#include "platform/com/variant.h"
#include "platform/ui/window_handle.h"

// The icon beside a message.
enum class ErrorIcon : LONG { kError = 32513, kWarning = 32515, kInformation = 32516 };

// One faulty field. Data objects and data exchange collect these; a dialog shows them at its controls.
struct FLG_OBJECT_ERROR_INFO {
  static constexpr LONG kNoControl = -1;

  // 0 or kNoControl for a message about the whole object.
  LONG control_id = kNoControl;
  // The template id of the page with the control; 0 for the dialog itself.
  LONG page = 0;
  CString message = {};
  // The control's parent, for a control that no page id leads to.
  HWND holder = nullptr;
  CString caption = L"Błąd";
  ErrorIcon icon = ErrorIcon::kError;
  // Whether the control's content is selected when the record is shown.
  bool select = false;
  // The key of a user-defined field; a number is the index of its page.
  Variant field_key = {};
};

// In the order in which they were found.
using CObjErrorInfoArray = std::vector<FLG_OBJECT_ERROR_INFO>;

// Appends the record. When its control already has one on the same page, for the same user-defined field,
// only the message is added to that record, unless it is there already.
void AddErrorRecord(CObjErrorInfoArray& errors, FLG_OBJECT_ERROR_INFO record);
