#pragma once

#include "platform/ui/message_box.h"

namespace ui {

// Shows a message in a box and answers the button pressed. Everyone else calls ShowMessage.
int RunMessageDialog(const Message& message);

}  // namespace ui
