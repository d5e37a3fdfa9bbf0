#pragma once

#include <QString>

class QWidget;

namespace ui {

// Shows what the mark of a control says. Unlike the toolkit's tip, this one keeps clear of the other fields,
// the next one below above all, and lets every click through to what lies beneath it: a click meant for the
// next field is never lost on it. It goes when the control loses the focus or the
// mouse, when its window moves or goes, and after a time that grows with the text.
void ShowMarkTip(QWidget& control, const QString& html);
// Hides the tip if it is the control's.
void HideMarkTip(const QWidget& control);

}  // namespace ui
