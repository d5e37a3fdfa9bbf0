#pragma once

#include <QColor>
#include <QIcon>
#include <QKeyCombination>
#include <QString>

#include "platform/ui/window.h"

// For the .cpp files that see Qt: how values and windows cross between the toolkit and the rest. Wrap
// whatever a signal calls in ui::RunShowingErrors, since an exception must not unwind through Qt.
namespace ui {

inline QString ToQt(TextView text) {
  return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}
inline CString FromQt(const QString& text) { return text.toStdWString(); }

QIcon ToQt(Icon icon);
// The icon with its coloured part in a colour of the caller's choice, as for a flag.
QIcon TintedIcon(Icon icon, const QColor& color);

// The code is 0 for a key that has no virtual-key code.
Key FromQt(QKeyCombination key);
QKeyCombination ToQt(const Key& key);

// The window that `widget` is, or is a part of; null when there is none.
CWnd* WindowOf(const QWidget* widget);

// The colours that the palette has no role for.
namespace color {
inline constexpr QColor kAccent(0x1F, 0x62, 0xB5);
inline constexpr QColor kAccentTint(0xE6, 0xEF, 0xFA);
inline constexpr QColor kText(0x1F, 0x29, 0x37);
inline constexpr QColor kMutedText(0x66, 0x70, 0x7E);
inline constexpr QColor kDisabled(0xA3, 0xAB, 0xB6);
inline constexpr QColor kLine(0xDD, 0xE1, 0xE7);
inline constexpr QColor kFieldBorder(0xBC, 0xC3, 0xCD);
inline constexpr QColor kError(0xC6, 0x37, 0x2F);
inline constexpr QColor kErrorTint(0xFD, 0xF2, 0xF1);
inline constexpr QColor kWarning(0xC9, 0x7F, 0x0A);
inline constexpr QColor kSuccess(0x1E, 0x85, 0x4B);
}  // namespace color

}  // namespace ui
