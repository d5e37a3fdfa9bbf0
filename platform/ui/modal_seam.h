#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/ui/window.h"

class CDialog;

namespace ui {

// Where the user sends a printout: the PDF file, or else the printer of that name, the default one when
// empty.
struct PrintTarget {
  std::filesystem::path pdf_file;
  CString printer;
};

// Who stands in for the user wherever the program would wait for one. For tests; ui::MessageHandler does the
// same for message boxes.
struct ModalSeam {
  // Called in place of the event loop, with the dialog shown. A dialog that it leaves open is cancelled.
  std::function<void(CDialog&)> run_dialog;
  // Called in place of showing a pop-up menu, with where on the screen it would open. Answers the chosen
  // id, or 0.
  std::function<UINT(const Menu&, Point)> run_menu;
  // Called in place of the print dialog, with the title of what is printed. No target cancels the printout.
  std::function<std::optional<PrintTarget>(const CString& title)> run_print_dialog;
  // Called each time the window of interruptible work takes input, with the window. Where it is set, the
  // window appears at once instead of after a few seconds.
  std::function<void(CWnd&)> run_interruptible;
};

// The process's seam; its functions are empty until someone sets them.
ModalSeam& TheModalSeam();

}  // namespace ui
