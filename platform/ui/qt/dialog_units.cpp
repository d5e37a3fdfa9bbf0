#include <QtWidgets>

#include "platform/ui/application.h"
#include "platform/ui/layout.h"

namespace ui {

Size DialogUnitsToPixels(Size units) {
  if (!HasWindows()) return units;
  const QFontMetrics metrics(QApplication::font());
  return {units.width * metrics.averageCharWidth() / 4, units.height * metrics.height() / 8};
}

}  // namespace ui
