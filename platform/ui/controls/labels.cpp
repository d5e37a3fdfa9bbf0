#include "platform/ui/controls/labels.h"

#include <QtWidgets>

#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/theme.h"
#include "platform/ui/qt/widgets.h"

namespace {

constexpr char kNoticeText[] = "text";

QColor Faded(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

}  // namespace

CStatic::CStatic(TextView text, bool wraps) { Attach(ui::MakePlainLabel(ui::ToQt(text), wraps)); }

CString CStatic::GetWindowText() const {
  return IsWindow() ? ui::FromQt(static_cast<QLabel*>(widget())->text()) : CString();
}

void CStatic::SetWindowText(TextView text) {
  if (IsWindow()) static_cast<QLabel*>(widget())->setText(ui::ToQt(text));
}

CNotice::CNotice(ui::Severity severity) {
  const QColor color = ui::SeverityColor(severity);
  Attach(ui::MakeBox(Faded(color, 22), Faded(color, 70)));
  QLabel* text = ui::MakePlainLabel({}, true);
  text->setObjectName(kNoticeText);
  auto* row = new QHBoxLayout(widget());
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  row->addWidget(ui::MakeIconLabel(ui::SeverityIcon(severity), 16));
  row->addWidget(text, 1);
}

CString CNotice::GetWindowText() const {
  return IsWindow() ? ui::FromQt(widget()->findChild<QLabel*>(kNoticeText)->text()) : CString();
}

void CNotice::SetWindowText(TextView text) {
  if (!IsWindow()) return;
  widget()->findChild<QLabel*>(kNoticeText)->setText(ui::ToQt(text));
  ShowWindow(!text.empty());
}
