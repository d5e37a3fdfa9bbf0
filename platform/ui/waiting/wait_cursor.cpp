#include "platform/ui/waiting/wait_cursor.h"

#include <QGuiApplication>

#include "platform/ui/application.h"

CWaitCursor::CWaitCursor() {
  if (ui::HasWindows()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor() {
  if (ui::HasWindows()) QGuiApplication::restoreOverrideCursor();
}
