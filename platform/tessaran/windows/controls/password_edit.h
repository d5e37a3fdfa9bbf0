#pragma once

#include "platform/ui/controls/edits.h"
#include "platform/ui/layout.h"

// A password: a dot for each character typed, and nothing can be copied out of it.
class CPasswordEdit : public CEdit {
 public:
  CPasswordEdit();
};

namespace ui {
Item PasswordEdit(UINT id);
}  // namespace ui
