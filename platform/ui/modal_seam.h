#pragma once

#include <functional>

#include "platform/ui/window.h"

class CDialog;

namespace ui {

// Who stands in for the user wherever the program would wait for one. For tests; ui::MessageHandler does the
// same for message boxes.
struct ModalSeam {
  // Called in place of the event loop, with the dialog shown. A dialog that it leaves open is cancelled.
  std::function<void(CDialog&)> run_dialog;
  // Called in place of showing a pop-up menu. Answers the chosen id, or 0.
  std::function<UINT(const Menu&)> run_menu;
};

// The process's seam; both functions are empty until someone sets them.
ModalSeam& TheModalSeam();

}  // namespace ui
