#include "platform/tessaran/windows/controls/password_edit.h"

#include <QLineEdit>

CPasswordEdit::CPasswordEdit() { line_edit()->setEchoMode(QLineEdit::Password); }

namespace ui {
Item PasswordEdit(UINT id) { return Custom<CPasswordEdit>(id).Width(24); }
}  // namespace ui
