#include "platform/ui/qt/theme.h"

#include <QtWidgets>

#include "platform/ui/qt/bridge.h"

namespace ui {
namespace {

constexpr QColor kWindowGround(0xF4, 0xF5, 0xF7);
constexpr QColor kWhite(0xFF, 0xFF, 0xFF);
constexpr QColor kClear(0, 0, 0, 0);
constexpr int kFieldPadding = 12;
constexpr int kLeastButtonWidth = 88;

bool Has(const QStyleOption& option, QStyle::StateFlag flag) { return option.state.testFlag(flag); }
bool IsFlat(const QWidget* widget) { return widget && widget->property(kFlatProperty).toBool(); }

bool IsPrimary(const QStyleOption& option) {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
  return button && button->features.testFlag(QStyleOptionButton::DefaultButton) &&
         Has(option, QStyle::State_Enabled);
}

void DrawField(QPainter& painter, const QStyleOption& option) {
  const bool takes_input = Has(option, QStyle::State_Enabled) && !Has(option, QStyle::State_ReadOnly);
  const QColor resting = takes_input ? color::kFieldBorder : color::kLine;
  DrawPlate(painter, option.rect, takes_input ? kWhite : kWindowGround,
            Has(option, QStyle::State_HasFocus) ? color::kAccent : resting);
}

void DrawButton(QPainter& painter, const QStyleOption& option) {
  if (!Has(option, QStyle::State_Enabled))
    return DrawPlate(painter, option.rect, kWindowGround, color::kLine);
  const int shade = Has(option, QStyle::State_Sunken)      ? 112
                    : Has(option, QStyle::State_MouseOver) ? 105
                                                           : 100;
  const bool focused = Has(option, QStyle::State_HasFocus);
  const QColor ground = (IsPrimary(option) ? color::kAccent : kWhite).darker(shade);
  DrawPlate(painter, option.rect, ground,
            IsPrimary(option) ? ground
            : focused         ? color::kAccent
                              : color::kFieldBorder);
  if (focused && IsPrimary(option))
    DrawPlate(painter, option.rect.adjusted(2, 2, -2, -2), kClear, color::kAccentTint);
}

void DrawCheckMark(QPainter& painter, const QStyleOption& option, bool round) {
  const bool on = Has(option, QStyle::State_On);
  const bool enabled = Has(option, QStyle::State_Enabled);
  const QColor ink = enabled ? color::kAccent : color::kDisabled;
  const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = round ? box.width() / 2 : 3;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(on ? ink : enabled ? color::kDisabled : color::kLine);
  painter.setBrush(on ? ink : enabled ? kWhite : kWindowGround);
  painter.drawRoundedRect(box, radius, radius);
  if (on) {
    const QPointF c = box.center();
    painter.setPen(QPen(kWhite, round ? 6 : 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    round ? painter.drawPoint(c)
          : painter.drawPolyline(
                QPolygonF({c + QPointF(-3.5, 0), c + QPointF(-1, 2.7), c + QPointF(3.6, -2.8)}));
  }
  painter.restore();
}

void DrawComboBox(QPainter& painter, const QStyleOption& option, bool as_link) {
  const bool enabled = Has(option, QStyle::State_Enabled);
  if (!as_link) {
    DrawField(painter, option);
  } else if (enabled && (Has(option, QStyle::State_MouseOver) || Has(option, QStyle::State_HasFocus))) {
    DrawPlate(painter, option.rect, color::kAccentTint,
              Has(option, QStyle::State_HasFocus) ? color::kAccent : kClear);
  }
  const QColor ink = !enabled ? color::kDisabled : as_link ? color::kAccent : color::kMutedText;
  DrawChevron(painter, QPointF(option.rect.right() - 11, QRectF(option.rect).center().y()), ink);
}

void DrawTab(QPainter& painter, const QStyleOption& option) {
  const QRect line(option.rect.left() + 8, option.rect.bottom() - 1, option.rect.width() - 16, 2);
  if (Has(option, QStyle::State_Selected)) {
    painter.fillRect(line, color::kAccent);
  } else if (Has(option, QStyle::State_MouseOver)) {
    painter.fillRect(line, color::kFieldBorder);
  }
}

// The row with the keyboard's focus has a frame, so that Tab is seen to have come to the side bar.
void DrawSideBarRow(QPainter& painter, const QStyleOption& option) {
  const bool selected = Has(option, QStyle::State_Selected);
  const bool focused = Has(option, QStyle::State_HasFocus);
  if (!selected && !focused && !Has(option, QStyle::State_MouseOver)) return;
  const QColor ground = selected ? color::kAccentTint.darker(105) : color::kLine.lighter(103);
  DrawPlate(painter, option.rect.adjusted(0, 1, 0, -1), ground, focused ? color::kAccent : kClear);
}

// A plain track with a thumb darker than it, so that the thumb is seen where the rows on the screen are.
// The arrows are the toolkit's.
void DrawScrollBar(const QStyle& style, const QStyleOptionSlider& option, QPainter& painter,
                   const QWidget* widget, const std::function<void(const QStyleOptionSlider&)>& draw_arrows) {
  painter.fillRect(option.rect, kWindowGround);
  QStyleOptionSlider arrows = option;
  arrows.subControls &= QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine;
  draw_arrows(arrows);
  if (!Has(option, QStyle::State_Enabled) || option.minimum == option.maximum) return;
  const bool vertical = option.orientation == Qt::Vertical;
  const QRect slider =
      style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, widget);
  const QRect thumb = vertical ? slider.adjusted(3, 1, -3, -1) : slider.adjusted(1, 3, -1, -3);
  const bool active = option.activeSubControls.testFlag(QStyle::SC_ScrollBarSlider);
  const int shade = active && Has(option, QStyle::State_Sunken)      ? 125
                    : active && Has(option, QStyle::State_MouseOver) ? 112
                                                                     : 100;
  DrawPlate(painter, thumb, color::kFieldBorder.darker(shade), kClear);
}

// The toolkit's own neutral style, flattened.
class Style : public QProxyStyle {
 public:
  Style() : QProxyStyle("Fusion") {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    switch (element) {
      case PE_PanelButtonCommand:
        return DrawButton(*painter, *option);
      case PE_PanelButtonTool:
        if (Has(*option, State_Enabled)) {
          const bool down = Has(*option, State_Sunken) || Has(*option, State_On);
          DrawPlate(*painter, option->rect, color::kAccentTint.darker(down ? 108 : 100), kClear);
        }
        return;
      case PE_PanelLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->lineWidth > 0) return DrawField(*painter, *option);
        break;
      }
      case PE_Frame:
        if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QListView*>(widget)) {
          QStyleOption field = *option;
          field.state.setFlag(State_ReadOnly, widget->property("readOnly").toBool());
          return DrawField(*painter, field);
        }
        break;
      case PE_IndicatorCheckBox:
      case PE_IndicatorRadioButton:
        return DrawCheckMark(*painter, *option, element == PE_IndicatorRadioButton);
      case PE_PanelItemViewItem:
        if (IsFlat(widget)) return DrawSideBarRow(*painter, *option);
        break;
      case PE_PanelItemViewRow:
      case PE_FrameFocusRect:
        if (IsFlat(widget) || qobject_cast<const QPushButton*>(widget)) return;
        break;
      case PE_IndicatorArrowDown:
        if (qobject_cast<const QToolButton*>(widget) && qobject_cast<const QToolBar*>(widget->parent())) {
          return DrawChevron(*painter, QPointF(widget->width() - 11, widget->height() / 2.0),
                             color::kMutedText);
        }
        break;
      case PE_PanelStatusBar:
        return painter->fillRect(QRect(0, 0, option->rect.width(), 1), color::kLine);
      default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    switch (element) {
      case CE_PushButtonLabel:
        if (IsPrimary(*option)) {
          QStyleOptionButton button = *qstyleoption_cast<const QStyleOptionButton*>(option);
          button.palette.setColor(QPalette::ButtonText, kWhite);
          return QProxyStyle::drawControl(element, &button, painter, widget);
        }
        break;
      case CE_TabBarTabShape:
        return DrawTab(*painter, *option);
      case CE_ToolBar:
        return painter->fillRect(QRect(0, option->rect.bottom(), option->rect.width(), 1), color::kLine);
      case CE_ProgressBarGroove:
        return DrawPlate(*painter, option->rect, color::kLine, kClear);
      case CE_ProgressBarContents:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
            bar && bar->maximum > 0) {
          QRect done = option->rect;
          done.setWidth(static_cast<int>(qint64{done.width()} * std::max(bar->progress, 0) / bar->maximum));
          if (done.width() > 1) DrawPlate(*painter, done, color::kAccent, kClear);
          return;
        }
        break;
      default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (control == CC_ComboBox) return DrawComboBox(*painter, *option, IsFlat(widget));
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        bar && control == CC_ScrollBar) {
      return DrawScrollBar(*this, *bar, *painter, widget, [&](const QStyleOptionSlider& arrows) {
        QProxyStyle::drawComplexControl(control, &arrows, painter, widget);
      });
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const int field_height = option ? option->fontMetrics.height() + kFieldPadding : 0;
    switch (type) {
      case CT_PushButton:
        return {std::max(size.width() + kFieldPadding, kLeastButtonWidth), field_height + 2};
      case CT_LineEdit:
      case CT_ComboBox:
        return {size.width() + 4, field_height};
      case CT_TabBarTab:
        return {size.width() + 4, field_height + 6};
      case CT_ToolButton: {
        const auto* tool = qobject_cast<const QToolButton*>(widget);
        if (!tool || !qobject_cast<const QToolBar*>(tool->parent())) return size;
        // Without an icon the text is centred, and would run into the chevron.
        const bool centred_menu = tool->popupMode() == QToolButton::InstantPopup && tool->icon().isNull();
        return size + QSize(centred_menu ? 24 : 8, 6);
      }
      case CT_MenuItem:
        return size.height() > option->fontMetrics.height() ? QSize(size.width() + 16, field_height) : size;
      case CT_ItemViewItem:
        if (!qobject_cast<const QListView*>(widget)) return size;
        return {size.width(), IsFlat(widget) ? field_height + 10 : field_height - 2};
      default:
        return size;
    }
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
      case PM_ListViewIconSize:
        return 16;
      case PM_ToolTipLabelFrameWidth:
        return 5;
      case PM_FocusFrameHMargin:
        if (qobject_cast<const QListView*>(widget)) return 6;
        break;
      case PM_DefaultFrameWidth:
        // Room for the rounded corners.
        if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QListView*>(widget)) return 2;
        break;
      default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override {
    const bool off = hint == SH_ComboBox_Popup || hint == SH_EtchDisabledText ||
                     hint == SH_DialogButtonBox_ButtonsHaveIcons;
    return off ? 0 : QProxyStyle::styleHint(hint, option, widget, result);
  }
};

// Light whatever the desktop's theme, because the icons and marks are drawn for a light ground.
QPalette MakePalette() {
  QPalette palette(kWindowGround, kWindowGround);
  for (const auto role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
    palette.setColor(role, color::kText);
    palette.setColor(QPalette::Disabled, role, color::kMutedText.lighter(125));
  }
  palette.setColor(QPalette::Base, kWhite);
  palette.setColor(QPalette::Disabled, QPalette::Base, kWindowGround);
  palette.setColor(QPalette::AlternateBase, QColor(0xF8, 0xF9, 0xFB));
  palette.setColor(QPalette::Highlight, color::kAccent);
  palette.setColor(QPalette::HighlightedText, kWhite);
  palette.setColor(QPalette::Link, color::kAccent);
  palette.setColor(QPalette::PlaceholderText, color::kDisabled);
  palette.setColor(QPalette::ToolTipBase, kWhite);
  return palette;
}

}  // namespace

void InstallTheme() {
  QApplication::setStyle(new Style);
  QApplication::setPalette(MakePalette());
  QToolTip::setPalette(MakePalette());
  // Coloured icons would be lost on the strong highlight.
  QPalette soft = MakePalette();
  soft.setColor(QPalette::Highlight, color::kAccentTint.darker(106));
  soft.setColor(QPalette::HighlightedText, color::kText);
  for (const char* kind : {"QMenu", "QMenuBar", "QListView"}) QApplication::setPalette(soft, kind);
}

QColor SeverityColor(Severity severity) {
  return severity == Severity::kError     ? color::kError
         : severity == Severity::kWarning ? color::kWarning
                                          : color::kAccent;
}

Icon SeverityIcon(Severity severity) {
  return severity == Severity::kError     ? Icon::kError
         : severity == Severity::kWarning ? Icon::kWarning
                                          : Icon::kInfo;
}

void DrawChevron(QPainter& painter, QPointF center, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(
      QPolygonF({center + QPointF(-3.5, -1.5), center + QPointF(0, 2), center + QPointF(3.5, -1.5)}));
  painter.restore();
}

void DrawPlate(QPainter& painter, const QRect& rect, const QColor& ground, const QColor& border) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(border.alpha() > 0 ? border : ground);
  painter.setBrush(ground);
  painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  painter.restore();
}

}  // namespace ui
