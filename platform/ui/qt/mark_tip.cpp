#include "platform/ui/qt/mark_tip.h"

#include <QtWidgets>

namespace ui {
namespace {

constexpr int kGap = 3;
// Clears the mark that stands out of the control's corner.
constexpr int kBesideMark = 10;
constexpr int kMostWidth = 420;
// Narrower, a tip would be more lines than words.
constexpr int kLeastWidth = 220;
// As long as the toolkit shows its own tips.
constexpr int kShownMilliseconds = 10'000;
constexpr int kShownPerCharacter = 40;

// One to a window, which owns it. A window of its own, so that it may reach beyond the dialog, that takes
// no input.
class MarkTip : public QLabel {
 public:
  explicit MarkTip(QWidget& window)
      : QLabel(&window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                            Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setTextFormat(Qt::RichText);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &MarkTip::Dismiss);
    window.installEventFilter(this);
  }

  // Not by findChild, which knows classes only by their meta-objects.
  static MarkTip* Of(const QWidget& control) {
    for (QObject* child : control.window()->children()) {
      if (auto* tip = dynamic_cast<MarkTip*>(child)) return tip;
    }
    return nullptr;
  }

  void ShowFor(QWidget& control, const QString& html) {
    if (control_ != &control) {
      if (control_) control_->removeEventFilter(this);
      control_ = &control;
      control.installEventFilter(this);
    }
    setText(html);
    setGeometry(Place(control));
    show();
    raise();
    timer_.start(kShownMilliseconds + kShownPerCharacter * static_cast<int>(text().size()));
  }

  const QWidget* control() const { return control_; }

  void Dismiss() {
    timer_.stop();
    hide();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QStylePainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
    painter.end();
    QLabel::paintEvent(event);
  }

  // The control moves with the window, or within it when a pane opens.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusOut:
      case QEvent::Leave:
        if (watched == control_) Dismiss();
        break;
      case QEvent::Move:
        if (control_ && isVisible()) setGeometry(Place(*control_));
        break;
      case QEvent::Hide:
      case QEvent::WindowDeactivate:
        Dismiss();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The size of the text wrapped to at most `most` pixels.
  QSize SizeWithin(int most) {
    setWordWrap(false);
    const int width = std::min({sizeHint().width(), kMostWidth, most});
    setWordWrap(true);
    return {width, heightForWidth(width)};
  }

  // Beside the control, past the corner where its mark stands, or past the window's edge, narrowed to the
  // room there, where it hides no other field; else above the control, where it may hide the one before but
  // never the next one.
  QRect Place(const QWidget& control) {
    const QRect screen = control.screen()->availableGeometry();
    const QPoint corner = control.mapToGlobal(QPoint(0, 0));
    for (const int left :
         {corner.x() + control.width() + kBesideMark, control.window()->frameGeometry().right() + kGap}) {
      const int room = screen.right() - left;
      if (room < kLeastWidth) continue;
      const QRect tip(QPoint(left, corner.y()), SizeWithin(room));
      if (screen.contains(tip) && !HidesAnotherField(control, tip)) return tip;
    }
    const QSize size = SizeWithin(screen.width());
    return {std::clamp(corner.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())),
            std::max(corner.y() - size.height() - kGap, screen.top()), size.width(), size.height()};
  }

  static bool HidesAnotherField(const QWidget& control, const QRect& tip) {
    const QList<QWidget*> widgets = control.window()->findChildren<QWidget*>();
    return std::ranges::any_of(widgets, [&](const QWidget* widget) {
      const bool field = widget->isVisible() && !widget->isWindow() && widget->focusPolicy() != Qt::NoFocus;
      const bool related =
          widget == &control || control.isAncestorOf(widget) || widget->isAncestorOf(&control);
      return field && !related && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersects(tip);
    });
  }

  QPointer<QWidget> control_;
  QTimer timer_;
};

}  // namespace

void ShowMarkTip(QWidget& control, const QString& html) {
  MarkTip* tip = MarkTip::Of(control);
  if (!tip) tip = new MarkTip(*control.window());
  tip->ShowFor(control, html);
}

void HideMarkTip(const QWidget& control) {
  if (MarkTip* tip = MarkTip::Of(control); tip && tip->control() == &control) tip->Dismiss();
}

}  // namespace ui
