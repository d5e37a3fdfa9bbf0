#include "platform/ui/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <sstream>

#include "platform/base/text.h"
#include "platform/ui/qt/bridge.h"

namespace ui {
namespace {

constexpr qreal kGrid = 24;
constexpr QColor kInk(0x47, 0x53, 0x65);

// Shapes lie on a square of 24 units. "M x y" starts a line, "L x y" continues it, "Q cx cy x y" curves, "Z"
// closes; "O x y r" is a circle and "R x y w h r" a rounded rectangle.
struct Drawing {
  Icon icon;
  TextView name;
  // In the plain ink.
  const char* outline;
  // In the icon's colour, outlined or filled.
  const char* accent;
  QColor color = color::kAccent;
  bool filled = false;
  // In white on the filled shape.
  const char* sign = "";
};

constexpr char kDisc[] = "O 12 12 10";
constexpr char kFlag[] = "M 5 4 L 20 4 L 16.5 9 L 20 14 L 5 14 Z";

constexpr Drawing kDrawings[] = {
    {Icon::kAdd, L"add", "", "M 12 4.5 L 12 19.5 M 4.5 12 L 19.5 12", color::kSuccess},
    {Icon::kAddChild, L"add_child", "R 3 3 13 5 1.5 M 6 8 L 6 16 L 9 16",
     "M 17 11.5 L 17 20.5 M 12.5 16 L 21.5 16", color::kSuccess},
    {Icon::kAddSibling, L"add_sibling", "R 3 3 18 5 1.5 M 15.5 16 L 21 16",
     "M 7.5 11.5 L 7.5 20.5 M 3 16 L 12 16", color::kSuccess},
    {Icon::kEdit, L"edit", "M 14 21 L 21 21",
     "M 3.5 20.5 L 4.7 15.2 L 16.2 3.7 L 20.3 7.8 L 8.8 19.3 Z M 13.6 6.4 L 17.6 10.4"},
    {Icon::kDelete, L"delete", "",
     "M 4 6.5 L 20 6.5 M 9 6.5 L 9.6 3 L 14.4 3 L 15 6.5 M 6 6.5 L 7 21 L 17 21 L 18 6.5 M 10.2 11 L 10.3 17 "
     "M 13.8 11 L 13.7 17",
     color::kError},
    {Icon::kShow, L"show", "M 2 12 Q 6 5.5 12 5.5 Q 18 5.5 22 12 Q 18 18.5 12 18.5 Q 6 18.5 2 12 Z",
     "O 12 12 2.8"},
    {Icon::kPrint, L"print", "M 7 8 L 7 3 L 17 3 L 17 8 M 7 17 L 3 17 L 3 8 L 21 8 L 21 17 L 17 17",
     "R 7 13.5 10 7.5 0.5"},
    {Icon::kLink, L"link",
     "M 9.5 7 L 7 7 Q 2 7 2 12 Q 2 17 7 17 L 9.5 17 M 14.5 7 L 17 7 Q 22 7 22 12 Q 22 17 17 17 L 14.5 17",
     "M 8 12 L 16 12"},
    {Icon::kUnlink, L"unlink",
     "M 8 7 L 7 7 Q 2 7 2 12 Q 2 17 7 17 L 8 17 M 16 7 L 17 7 Q 22 7 22 12 Q 22 17 17 17 L 16 17",
     "M 14 3.5 L 10 20.5", color::kError},
    {Icon::kLock, L"lock", "M 8 11 L 8 7.5 Q 8 3 12 3 Q 16 3 16 7.5 L 16 11",
     "R 5 11 14 10 2 M 12 15 L 12 17", color::kWarning},
    {Icon::kUnlock, L"unlock", "M 8 11 L 8 7.5 Q 8 3 12 3 Q 15 3 15.8 5.5", "R 5 11 14 10 2 M 12 15 L 12 17",
     color::kSuccess},
    {Icon::kFlag, L"flag", "M 5 3 L 5 21.5", kFlag, color::kError, true},
    {Icon::kRemoveFlag, L"remove_flag", "M 4 3 L 4 21.5 M 4 4 L 18 4 L 15 8 L 18 12 L 4 12",
     "M 15 15.5 L 21 21.5 M 21 15.5 L 15 21.5", color::kError},
    {Icon::kFilter, L"filter", "", "M 3 4.5 L 21 4.5 L 14 13 L 14 20.5 L 10 18.5 L 10 13 Z"},
    {Icon::kFind, L"find", "M 15.5 15.5 L 21 21", "O 10.3 10.3 6.8"},
    {Icon::kRefresh, L"refresh", "",
     "M 4 10 Q 6 4 12 4 Q 17 4 20 9 M 20.3 4 L 20 9 L 15 8.7 M 20 14 Q 18 20 12 20 Q 7 20 4 15 M 3.7 20 L 4 "
     "15 L 9 15.3"},
    {Icon::kSettings, L"settings", "M 3 7 L 6 7 M 12 7 L 21 7 M 3 17 L 12 17 M 18 17 L 21 17",
     "O 9 7 3 O 15 17 3"},
    {Icon::kCalendar, L"calendar", "R 3.5 5 17 16 2", "M 8 3 L 8 6.5 M 16 3 L 16 6.5 M 4.5 10.5 L 19.5 10.5"},
    {Icon::kAccounts, L"accounts", "M 6 8 L 6 19 L 11 19 M 6 12.5 L 11 12.5",
     "R 3 3 12 5 1.5 M 14 12.5 L 21 12.5 M 14 19 L 21 19"},
    {Icon::kRegistry, L"registry", "M 5 8 L 19 8 M 7.5 4 L 16.5 4", "R 3 12 18 9 2 M 9.5 16 L 14.5 16"},
    {Icon::kList, L"list", "M 9 6 L 21 6 M 9 12 L 21 12 M 9 18 L 21 18",
     "O 4.2 6 0.7 O 4.2 12 0.7 O 4.2 18 0.7"},
    {Icon::kPerson, L"person", "M 4 21 Q 4.5 14.5 12 14.5 Q 19.5 14.5 20 21", "O 12 7.2 4"},
    {Icon::kTag, L"tag", "M 3 3 L 12 3 L 21.5 12.5 L 12.5 21.5 L 3 12 Z", "O 8 8 1"},
    {Icon::kScript, L"script", "M 13.5 5 L 10.5 19", "M 7 7 L 2.5 12 L 7 17 M 17 7 L 21.5 12 L 17 17"},
    {Icon::kCheck, L"check", "", "M 4.5 12.5 L 9.5 17.5 L 19.5 6.5", color::kSuccess},
    {Icon::kClose, L"close", "M 6 6 L 18 18 M 18 6 L 6 18", ""},
    {Icon::kInfo, L"info", "", kDisc, color::kAccent, true, "M 12 11.3 L 12 17 O 12 7.2 0.2"},
    {Icon::kQuestion, L"question", "", kDisc, color::kAccent, true,
     "M 8.8 9.3 Q 9 6.3 12 6.3 Q 15.2 6.3 15.2 9.1 Q 15.2 10.8 13.5 11.7 Q 12 12.5 12 13.7 O 12 17.5 0.2"},
    {Icon::kWarning, L"warning", "", "M 12 2.5 L 22.3 20.5 L 1.7 20.5 Z", color::kWarning, true,
     "M 12 9 L 12 13.7 O 12 17.5 0.2"},
    {Icon::kError, L"error", "", kDisc, color::kError, true, "M 12 7 L 12 12.7 O 12 16.8 0.2"},
    {Icon::kApplication, L"application", "", "R 2 2 20 20 4", color::kAccent, true,
     "M 8.5 6.5 L 8.5 17.5 M 16 6.5 L 10.5 12 L 16 17.5"},
};

QPainterPath ParseShape(const char* shape) {
  std::istringstream in(shape);
  in.imbue(std::locale::classic());
  const auto number = [&in] {
    qreal value = 0;
    in >> value;
    return value;
  };
  const auto point = [&number] { return QPointF{number(), number()}; };

  QPainterPath path;
  for (char step = 0; in >> step;) {
    if (step == 'Z') {
      path.closeSubpath();
      continue;
    }
    const QPointF first = point();
    if (step == 'M') path.moveTo(first);
    if (step == 'L') path.lineTo(first);
    if (step == 'Q') path.quadTo(first, point());
    if (step == 'O') {
      const qreal radius = number();
      path.addEllipse(first, radius, radius);
    }
    if (step == 'R') {
      const QRectF box(first, first + point());
      const qreal radius = number();
      path.addRoundedRect(box, radius, radius);
    }
  }
  return path;
}

class Engine : public QIconEngine {
 public:
  Engine(const Drawing& drawing, const QColor& color)
      : outline_(ParseShape(drawing.outline)),
        accent_(ParseShape(drawing.accent)),
        sign_(ParseShape(drawing.sign)),
        color_(color),
        filled_(drawing.filled) {}

  QIconEngine* clone() const override { return new Engine(*this); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const auto pen = [](const QColor& color, qreal width) {
      return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    const bool disabled = mode == QIcon::Disabled;
    const QColor accent = disabled ? color::kDisabled : color_;
    const qreal scale = std::min(rect.width(), rect.height()) / kGrid;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(QRectF(rect).center());
    painter->scale(scale, scale);
    painter->translate(-kGrid / 2, -kGrid / 2);
    if (filled_) painter->fillPath(accent_, accent);
    painter->strokePath(accent_, pen(accent, 1.9));
    painter->strokePath(outline_, pen(disabled ? color::kDisabled : kInk, 1.9));
    painter->strokePath(sign_, pen(Qt::white, 2.4));
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, pixmap.rect(), mode, state);
    return pixmap;
  }

  // What the window manager is offered for a window's icon.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {32, 32}, {64, 64}}; }

 private:
  QPainterPath outline_;
  QPainterPath accent_;
  QPainterPath sign_;
  QColor color_;
  bool filled_;
};

const Drawing* DrawingOf(Icon icon) {
  const auto found = std::ranges::find(kDrawings, icon, &Drawing::icon);
  return found == std::end(kDrawings) ? nullptr : found;
}

}  // namespace

Icon IconByName(TextView name) {
  const auto found = std::ranges::find_if(
      kDrawings, [name](const Drawing& drawing) { return base::EqualsNoCase(drawing.name, name); });
  return found == std::end(kDrawings) ? Icon::kNone : found->icon;
}

QIcon ToQt(Icon icon) {
  const Drawing* drawing = DrawingOf(icon);
  return drawing ? TintedIcon(icon, drawing->color) : QIcon();
}

QIcon TintedIcon(Icon icon, const QColor& color) {
  const Drawing* drawing = DrawingOf(icon);
  return drawing ? QIcon(new Engine(*drawing, color)) : QIcon();
}

}  // namespace ui
