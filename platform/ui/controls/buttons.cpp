#include "platform/ui/controls/buttons.h"

#include <QtWidgets>

#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/theme.h"

namespace {

constexpr char kDropsDown[] = "kalvero_drops_down";
constexpr int kChevronWidth = 14;

class PushButton : public QPushButton {
 public:
  QSize sizeHint() const override {
    return QPushButton::sizeHint() + QSize(property(kDropsDown).toBool() ? kChevronWidth : 0, 0);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!property(kDropsDown).toBool()) return;
    QPainter painter(this);
    ui::DrawChevron(painter, QPointF(width() - 11, height() / 2.0), ui::color::kDisabled);
  }
};

class LinkButton : public QAbstractButton {
 public:
  LinkButton() {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // A click leaves the focus in the list that the link acts on.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override {
    const QSize label = fontMetrics().size(Qt::TextShowMnemonic, text());
    const int chevron = property(kDropsDown).toBool() ? kChevronWidth : 0;
    return {TextLeft() + label.width() + chevron + kPadding, std::max(label.height(), kIconSize) + 8};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (isEnabled() && (underMouse() || hasFocus())) {
      ui::DrawPlate(painter, rect(), ui::color::kAccentTint,
                    hasFocus() ? ui::color::kAccent : Qt::transparent);
    }
    const QColor ink = isEnabled() ? ui::color::kAccent : ui::color::kDisabled;
    icon().paint(&painter, QRect(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.setPen(ink);
    painter.drawText(rect().adjusted(TextLeft(), 0, 0, 0), Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    if (property(kDropsDown).toBool()) ui::DrawChevron(painter, QPointF(width() - 10, height() / 2.0), ink);
  }

  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = ui::FromQt(event->keyCombination()) == ui::Key{VK_RETURN};
    enter ? click() : QAbstractButton::keyPressEvent(event);
  }

 private:
  static constexpr int kPadding = 6;
  static constexpr int kIconSize = 16;

  int TextLeft() const {
    return kPadding + (icon().isNull() ? 0 : kIconSize + (text().isEmpty() ? 0 : kPadding));
  }
};

QAbstractButton* ButtonOf(const CWnd& control) { return static_cast<QAbstractButton*>(control.widget()); }

}  // namespace

CString CButtonBase::GetWindowText() const {
  return IsWindow() ? ui::FromQt(ButtonOf(*this)->text()) : CString();
}

void CButtonBase::SetWindowText(TextView text) {
  if (IsWindow()) ButtonOf(*this)->setText(ui::ToQt(text));
}

void CButtonBase::ApplyState(bool enabled, bool read_only) { widget()->setEnabled(enabled && !read_only); }

CButton::CButton(TextView text, ui::Icon icon) {
  Attach(new PushButton);
  Init(text, icon);
}

CButton::CButton(AsLink, TextView text, ui::Icon icon) {
  Attach(new LinkButton);
  Init(text, icon);
}

void CButton::Init(TextView text, ui::Icon icon) {
  SetWindowText(text);
  ButtonOf(*this)->setIcon(ui::ToQt(icon));
  QObject::connect(ButtonOf(*this), &QAbstractButton::clicked,
                   [this] { ui::RunShowingErrors(nullptr, [this] { OnClick(); }); });
}

void CButton::SetMenu(ui::Menu menu) {
  if (menu.empty()) return SetMenuSource(nullptr);
  SetMenuSource([menu = std::move(menu)] { return menu; });
}

void CButton::SetMenuSource(std::function<ui::Menu()> source) {
  menu_source_ = std::move(source);
  if (!IsWindow()) return;
  widget()->setProperty(kDropsDown, menu_source_ != nullptr);
  widget()->updateGeometry();
  widget()->update();
}

void CButton::OnMenuChoice(std::function<void(UINT)> handler) { on_menu_choice_ = std::move(handler); }

void CButton::SetDefault() {
  if (auto* button = qobject_cast<QPushButton*>(widget())) button->setDefault(true);
}

void CButton::OnClick() {
  if (!menu_source_) return NotifyParent(ui::Event::kClicked);
  if (const auto handler = on_menu_choice_) {
    if (const UINT id = TrackPopupMenu(menu_source_())) handler(id);
  } else if (CWnd* parent = GetParent()) {
    RunPopupMenu(menu_source_(), *parent);
  }
}

CCheckBox::CCheckBox(TextView text, Look look) {
  Attach(look == Look::kRadio ? static_cast<QWidget*>(new QRadioButton) : new QCheckBox);
  SetWindowText(text);
  QObject::connect(ButtonOf(*this), &QAbstractButton::clicked, [this] { NotifyParent(ui::Event::kChanged); });
}

bool CCheckBox::GetCheck() const { return IsWindow() && ButtonOf(*this)->isChecked(); }

void CCheckBox::SetCheck(bool checked) {
  if (IsWindow()) ButtonOf(*this)->setChecked(checked);
}
