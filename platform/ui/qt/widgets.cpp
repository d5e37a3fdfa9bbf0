#include "platform/ui/qt/widgets.h"

#include <QtWidgets>

#include "platform/base/scope_exit.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/bridge.h"

namespace ui {
namespace {

bool only_painting = false;

class Watcher : public QObject {
 public:
  Watcher(QObject* owner, std::function<bool(QEvent&)> filter)
      : QObject(owner), filter_(std::make_shared<std::function<bool(QEvent&)>>(std::move(filter))) {}

  bool eventFilter(QObject* target, QEvent* event) override {
    // The filter may destroy the target, and this watcher with it.
    const auto filter = filter_;
    const QPointer<QObject> alive(target);
    return (*filter)(*event) || !alive;
  }

 private:
  std::shared_ptr<std::function<bool(QEvent&)>> filter_;
};

class Box : public QWidget {
 public:
  Box(const QColor& ground, const QColor& border) : ground_(ground), border_(border) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border_);
    painter.setBrush(ground_);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  }

 private:
  QColor ground_;
  QColor border_;
};

void CollectLaidOut(const QLayout& layout, QWidgetList& widgets) {
  for (int i = 0; i < layout.count(); ++i) {
    QLayoutItem* item = layout.itemAt(i);
    if (item->widget()) widgets.append(item->widget());
    if (item->layout()) CollectLaidOut(*item->layout(), widgets);
  }
}

void CollectTabStops(QWidget& widget, QWidgetList& stops) {
  if ((widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy()) {
    stops.append(&widget);
    return;
  }
  QWidgetList children;
  if (widget.layout()) CollectLaidOut(*widget.layout(), children);
  for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!children.contains(child)) children.append(child);
  }
  for (QWidget* child : children) {
    if (!child->isWindow()) CollectTabStops(*child, stops);
  }
}

void FitFramed(QWidget& window) {
  if (!window.isVisible() || window.isMaximized() || window.isFullScreen() || !window.windowHandle()) return;
  const QRect area = window.screen()->availableGeometry();
  const QMargins frame = window.windowHandle()->frameMargins();
  const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
  if (window.width() > room.width() || window.height() > room.height())
    window.resize(window.size().boundedTo(room).expandedTo(window.minimumSizeHint()));
  const QRect whole = window.frameGeometry();
  const QPoint shift(std::max(area.left() - whole.left(), std::min(0, area.right() - whole.right())),
                     std::max(area.top() - whole.top(), std::min(0, area.bottom() - whole.bottom())));
  if (!shift.isNull()) window.move(window.pos() + shift);
}

void RunOnlyPainting(QEventLoop::ProcessEventsFlags flags) {
  if (only_painting) return;
  only_painting = true;
  const base::ScopeExit done([] { only_painting = false; });
  QCoreApplication::processEvents(flags);
}

}  // namespace

void RequireWindows() {
  if (!HasWindows())
    throw _com_error(E_UNEXPECTED, L"Ta operacja otwiera okno, a program działa bez ekranu.");
}

void Watch(QObject& target, std::function<bool(QEvent&)> filter, QObject* owner) {
  target.installEventFilter(new Watcher(owner ? owner : &target, std::move(filter)));
}

void KeepOnScreenWhilePlaced(QWidget& window) {
  // Long enough for any window manager, short enough not to undo what the user does.
  constexpr qint64 kPlacingMilliseconds = 3000;
  const auto shown = std::make_shared<QElapsedTimer>();
  const QPointer<QWidget> alive(&window);
  Watch(window, [shown, alive](QEvent& event) {
    const QEvent::Type type = event.type();
    if (type == QEvent::Show && !shown->isValid()) shown->start();
    const bool placing = shown->isValid() && shown->elapsed() < kPlacingMilliseconds;
    if (placing && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
      // Not within the event, which resizing or moving would send again.
      QTimer::singleShot(0, alive, [alive] { FitFramed(*alive); });
    }
    return false;
  });
}

void RebuildTabOrder(QWidget& window) {
  QWidgetList stops;
  CollectTabStops(window, stops);
  for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QWidget* FirstTabStop(QWidget& root) {
  QWidgetList stops;
  CollectTabStops(root, stops);
  stops.removeIf(
      [&](QWidget* stop) { return !stop->isEnabled() || (stop != &root && !stop->isVisibleTo(&root)); });
  // The user should start where they can type, not in a value that is only shown or on a strip of tabs.
  const auto takes_input = std::ranges::find_if(stops, [](QWidget* stop) {
    return !stop->property("readOnly").toBool() && !qobject_cast<QTabBar*>(stop);
  });
  return takes_input != stops.end() ? *takes_input : stops.value(0);
}

QWidget* OwnerWindow(QWidget* owner) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return owner && owner->window()->isVisible() ? owner->window() : QApplication::activeWindow();
}

QWidget* MakeBox(const QColor& ground, const QColor& border) { return new Box(ground, border); }

QLabel* MakeIconLabel(Icon icon, int pixels) {
  auto* label = new QLabel;
  label->setPixmap(ToQt(icon).pixmap(QSize(pixels, pixels), qApp->devicePixelRatio()));
  label->setAlignment(Qt::AlignTop);
  label->setFixedWidth(pixels);
  return label;
}

QLabel* MakePlainLabel(const QString& text, bool wraps) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wraps);
  label->setText(text);
  return label;
}

void SetTextColor(QWidget& widget, const QColor& color) {
  QPalette palette = widget.palette();
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
  }
  widget.setPalette(palette);
}

void PaintWindows() { RunOnlyPainting(QEventLoop::ExcludeUserInputEvents); }

void TakeInputOfModalWindow() { RunOnlyPainting(QEventLoop::AllEvents); }

bool IsOnlyPainting() { return only_painting; }

ArrowCursor::ArrowCursor() : overridden_(QGuiApplication::overrideCursor() != nullptr) {
  if (overridden_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

ArrowCursor::~ArrowCursor() {
  if (overridden_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace ui
