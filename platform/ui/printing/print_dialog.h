#pragma once

#include <QPrintDialog>
#include <memory>

#include "platform/base/text.h"

namespace ui::printing {

// The dialog in which the user chooses the printer or the file that `printer` prints `title` to. It offers
// no selection and no current page, which a report does not have.
std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, QWidget* owner, const CString& title);

}  // namespace ui::printing
