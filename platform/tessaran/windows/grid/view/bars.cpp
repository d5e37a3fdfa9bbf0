#include "platform/tessaran/windows/grid/view/bars.h"

#include <QtWidgets>

#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"

namespace grid {
namespace {

constexpr int kIconSize = 16;
constexpr int kSearchFieldCharacters = 36;

QHBoxLayout* MakeStrip(QFrame& frame, QColor ground, ui::Icon icon) {
  QPalette palette = frame.palette();
  palette.setColor(QPalette::Window, ground);
  frame.setPalette(palette);
  frame.setAutoFillBackground(true);
  frame.hide();

  auto* picture = new QLabel;
  picture->setPixmap(ui::ToQt(icon).pixmap(QSize(kIconSize, kIconSize), frame.devicePixelRatio()));
  auto* row = new QHBoxLayout(&frame);
  row->setContentsMargins(8, 4, 6, 4);
  row->setSpacing(6);
  row->addWidget(picture);
  return row;
}

// The keyboard has its own ways to these, so they stay out of the tab order.
QToolButton* AddButton(QHBoxLayout& row, const QString& text, const QString& tip,
                       std::function<void()> action) {
  auto* button = new QToolButton;
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  QObject::connect(button, &QToolButton::clicked, button, [button, action = std::move(action)] {
    ui::RunShowingErrors(ui::WindowOf(button), action);
  });
  row.addWidget(button);
  return button;
}

}  // namespace

SearchBar::SearchBar(CBaseCnt& container, QWidget& table)
    : container_(container), table_(table), field_(new QLineEdit), not_found_(new QLabel("Nie znaleziono")) {
  QHBoxLayout& row = *MakeStrip(*this, palette().color(QPalette::Window), ui::Icon::kFind);
  field_->setPlaceholderText("Znajdź");
  field_->setAccessibleName("Znajdź");
  field_->setMaximumWidth(kSearchFieldCharacters * fontMetrics().horizontalAdvance(u'0'));
  field_->installEventFilter(this);
  setFocusProxy(field_);
  connect(field_, &QLineEdit::textEdited, this, [this] { Run(Search::kFirst); });
  not_found_->setStyleSheet("color: " + ui::color::kError.name());
  not_found_->hide();

  row.addWidget(field_, 100);
  AddButton(row, "Następny", "Następny pasujący wiersz (F7)", [this] { Run(Search::kNext); });
  AddButton(row, "Poprzedni", "Poprzedni pasujący wiersz (Shift+F7)", [this] { Run(Search::kPrevious); });
  row.addWidget(not_found_);
  row.addStretch(1);
  close_ = AddButton(row, "Zamknij", "Zamknij wyszukiwanie (Esc)", [this] {
    table_.setFocus();
    hide();
  });
  close_->setIcon(ui::ToQt(ui::Icon::kClose));
}

void SearchBar::Open() {
  not_found_->hide();
  show();
  // The table must have its new height before a row is scrolled into view.
  parentWidget()->layout()->activate();
  field_->setFocus();
}

void SearchBar::Start(const QString& text) {
  Open();
  field_->setText(text);
  Run(Search::kFirst);
}

void SearchBar::OpenOrContinue() {
  if (isVisible() && window()->focusWidget() == field_) return Run(Search::kNext);
  Open();
  field_->selectAll();
}

void SearchBar::Pin(const QString& text) {
  pinned_ = true;
  close_->hide();
  Start(text);
}

void SearchBar::Run(Search search) {
  const CString text = ui::FromQt(field_->text());
  ui::RunShowingErrors(&container_, [&] {
    not_found_->setVisible(!text.empty() && !container_.GridByRef().FindText(text, search));
  });
}

std::function<void()> SearchBar::ActionFor(QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return [this, &key] {
        not_found_->hide();
        static_cast<QObject&>(table_).event(&key);
      };
    case Qt::Key_F7:
      if (key.modifiers() != Qt::ShiftModifier) return {};
      return [this] { Run(Search::kPrevious); };
    case Qt::Key_Escape:
      if (pinned_) return {};
      return [this] { close_->click(); };
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return {};
      if (!pinned_) return [this] { close_->click(); };
      // The current row is not the one that was typed for when nothing was found.
      return [this] {
        if (not_found_->isHidden()) container_.RunDefaultCommand();
      };
    default:
      return {};
  }
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event) {
  const bool pressed = event->type() == QEvent::KeyPress;
  if (!pressed && event->type() != QEvent::ShortcutOverride) return QFrame::eventFilter(watched, event);
  const std::function<void()> action = ActionFor(*static_cast<QKeyEvent*>(event));
  if (!action) return false;
  if (pressed) ui::RunShowingErrors(&container_, action);
  event->accept();
  return true;
}

FilterBar::FilterBar(CBaseCnt& container) : container_(container), text_(new QLabel) {
  QHBoxLayout& row = *MakeStrip(*this, ui::color::kAccentTint, ui::Icon::kFilter);
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  row.addWidget(text_, 1);
  AddButton(row, "Zmień", "Zmień filtr własny (F8)", [this] { container_.SendCommand(kCmdGridFilter); });
  AddButton(row, "Wyłącz", "Wyłącz filtr własny (Ctrl+F8)",
            [this] { container_.SendCommand(kCmdGridClearFilter); });
}

void FilterBar::ShowState() {
  const CString& name = container_.GetActiveFilterName();
  text_->setText(ui::ToQt(name.empty() ? L"Filtr własny" : L"Filtr własny: " + name));
  setVisible(!container_.GetActiveFilterSql().empty());
}

}  // namespace grid
