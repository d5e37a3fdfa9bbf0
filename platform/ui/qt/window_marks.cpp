// CWnd: marks and tips.

#include <QtWidgets>

#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/mark_tip.h"
#include "platform/ui/qt/theme.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/qt/window_state.h"
#include "platform/ui/window.h"

namespace {

// Lies over a control and follows it, so that marking any widget moves nothing.
class MarkOverlay : public QWidget {
 public:
  MarkOverlay(QWidget& control, ui::Severity severity, bool outlined)
      : QWidget(control.parentWidget()), control_(&control), severity_(severity), outlined_(outlined) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto follow = [this](QEvent& event) {
      const QEvent::Type type = event.type();
      if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::ShowToParent ||
          type == QEvent::HideToParent) {
        Follow();
      }
      return false;
    };
    ui::Watch(control, follow, this);
    Follow();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (outlined_) {
      painter.setPen(QPen(ui::SeverityColor(severity_), 1.5));
      const QRectF control(0, kOverhang, width() - kOverhang, height() - kOverhang);
      painter.drawRoundedRect(control.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
    ui::ToQt(ui::SeverityIcon(severity_)).paint(&painter, QRect(width() - kBadge, 0, kBadge, kBadge));
  }

 private:
  static constexpr int kBadge = 16;
  static constexpr int kOverhang = 6;

  void Follow() {
    if (!control_) return;
    // A check box has no frame: the mark keeps clear of its text.
    const QMargins room =
        qobject_cast<QAbstractButton*>(control_) ? QMargins(3, 1, kBadge - kOverhang, 1) : QMargins();
    setGeometry((control_->geometry() + room).adjusted(0, -kOverhang, kOverhang, 0));
    setVisible(control_->isVisibleTo(parentWidget()));
    raise();
  }

  QPointer<QWidget> control_;
  ui::Severity severity_;
  bool outlined_;
};

QString Markup(TextView text) { return ui::ToQt(text).toHtmlEscaped().replace('\n', "<br>"); }

// The toolkit wraps a tip of markup into a narrow column; a short one reads better on one line.
QString TipMarkup(TextView tip) {
  constexpr std::size_t kOneLine = 70;
  return tip.size() <= kOneLine ? "<qt><nobr>" + Markup(tip) + "</nobr>" : "<qt>" + Markup(tip);
}

void ShowMarks(ui::WindowState& state) {
  delete state.mark_overlay;
  if (!state.widget) return;
  ui::HideMarkTip(*state.widget);
  const auto& error = state.marks[static_cast<std::size_t>(ui::MarkKind::kFieldError)];
  const auto& mark = error ? error : state.marks[static_cast<std::size_t>(ui::MarkKind::kInfoIcon)];
  if (!mark) {
    state.widget->setToolTip(state.tip.empty() ? QString() : TipMarkup(state.tip));
    return;
  }
  const QString title = mark->title.empty() ? QString() : "<b>" + Markup(mark->title) + "</b><br>";
  state.widget->setToolTip("<qt>" + title + Markup(mark->text));
  if (state.widget->isWindow()) return;
  state.mark_overlay = new MarkOverlay(*state.widget, mark->severity, error.has_value());
  // The mouse brings the mark's own tip, not the toolkit's.
  ui::Watch(
      *state.widget,
      [widget = state.widget](QEvent& event) {
        if (event.type() != QEvent::ToolTip || !widget) return false;
        ui::ShowMarkTip(*widget, widget->toolTip());
        return true;
      },
      state.mark_overlay);
}

}  // namespace

void CWnd::SetToolTip(TextView text) {
  state_->tip = text;
  ShowMarks(*state_);
}

void CWnd::SetMark(ui::MarkKind kind, std::optional<ui::Mark> mark) {
  auto& kept = state_->marks[static_cast<std::size_t>(kind)];
  if (!kept && !mark) return;
  kept = std::move(mark);
  ShowMarks(*state_);
}

const std::optional<ui::Mark>& CWnd::GetMark(ui::MarkKind kind) const {
  return state_->marks[static_cast<std::size_t>(kind)];
}

void CWnd::ShowMarkTip() {
  if (IsWindowVisible() && state_->mark_overlay) ui::ShowMarkTip(*widget(), widget()->toolTip());
}
