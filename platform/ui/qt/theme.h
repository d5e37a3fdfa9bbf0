#pragma once

#include <QColor>
#include <QRectF>

#include "platform/ui/window.h"

class QPainter;

namespace ui {

// Gives the application its style and palette.
void InstallTheme();

// The theme draws a combo box with this property as a link, and a list view with it as a side bar.
inline constexpr char kFlatProperty[] = "kalvero_flat";

QColor SeverityColor(Severity severity);
Icon SeverityIcon(Severity severity);

// The sign of something that drops down.
void DrawChevron(QPainter& painter, QPointF center, const QColor& color);
// A rounded rectangle that fills `rect` exactly. Either colour may be transparent.
void DrawPlate(QPainter& painter, const QRect& rect, const QColor& ground, const QColor& border);

}  // namespace ui
