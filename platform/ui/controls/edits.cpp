#include "platform/ui/controls/edits.h"

#include <QtWidgets>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/formats.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace {

// Unlike the edit's own maximum length, this never cuts a text that the program has set.
class LengthLimit : public QValidator {
 public:
  LengthLimit(QLineEdit& edit, int limit) : QValidator(&edit), limit_(limit), length_(edit.text().size()) {
    connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = text.size(); });
  }

  State validate(QString& text, int& caret) const override {
    const auto* edit = static_cast<QLineEdit*>(parent());
    const qsizetype excess = text.size() - std::max<qsizetype>(limit_, length_);
    // What the user has just put in lies before the caret.
    if (excess > 0 && caret >= excess && !edit->property(kSettingText).toBool()) {
      caret -= static_cast<int>(excess);
      text.remove(caret, excess);
    }
    return Acceptable;
  }

  static constexpr char kSettingText[] = "kalvero_setting_text";

 private:
  int limit_;
  qsizetype length_;
};

// Any text is acceptable once it is there: with an unacceptable one the edit would not report Enter.
class Pattern : public QRegularExpressionValidator {
 public:
  using QRegularExpressionValidator::QRegularExpressionValidator;

  State validate(QString& text, int& caret) const override {
    return QRegularExpressionValidator::validate(text, caret) == Invalid ? Invalid : Acceptable;
  }
};

void ReplaceValidator(QLineEdit& edit, QValidator* validator) {
  delete edit.validator();
  edit.setValidator(validator);
}

QPlainTextEdit* TextEditOf(const CMemo& memo) { return static_cast<QPlainTextEdit*>(memo.widget()); }

class TextEdit : public QPlainTextEdit {
 public:
  // The layout gives the height in lines.
  QSize sizeHint() const override { return {QPlainTextEdit::sizeHint().width(), minimumHeight()}; }
  QSize minimumSizeHint() const override {
    return {QPlainTextEdit::minimumSizeHint().width(), minimumHeight()};
  }
};

}  // namespace

CEdit::CEdit(Align align) {
  auto* edit = new QLineEdit;
  Attach(edit);
  edit->setTextMargins(4, 0, 4, 0);
  edit->setAlignment(Qt::AlignVCenter | (align == Align::kLeft    ? Qt::AlignLeft
                                         : align == Align::kRight ? Qt::AlignRight
                                                                  : Qt::AlignHCenter));
  QObject::connect(edit, &QLineEdit::textEdited,
                   [this] { ui::RunShowingErrors(nullptr, [this] { OnEdited(); }); });
  ui::Watch(*edit, [this, edit](QEvent& event) {
    const bool out = event.type() == QEvent::FocusOut;
    if ((!out && event.type() != QEvent::FocusIn) || ui::WindowOf(edit) != this) return false;
    // A pop-up or another window only borrows the focus, and gives it back.
    const Qt::FocusReason reason = static_cast<QFocusEvent&>(event).reason();
    const bool moved = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                       reason != Qt::MenuBarFocusReason;
    if (!moved || !edit->window()->isVisible()) return false;
    if (out) {
      ui::RunShowingErrors(nullptr, [this] { OnLeft(); });
    } else {
      ui::RunShowingErrors(nullptr, [this] { NotifyParent(ui::Event::kFocusGained); });
    }
    return false;
  });
}

QLineEdit* CEdit::line_edit() const { return static_cast<QLineEdit*>(widget()); }

CString CEdit::GetWindowText() const { return IsWindow() ? ui::FromQt(line_edit()->text()) : CString(); }

void CEdit::SetWindowText(TextView text) {
  if (!IsWindow()) return;
  line_edit()->setProperty(LengthLimit::kSettingText, true);
  line_edit()->setText(ui::ToQt(text));
  line_edit()->setProperty(LengthLimit::kSettingText, false);
  // A long text shows its beginning.
  if (!line_edit()->hasFocus()) line_edit()->setCursorPosition(0);
}

void CEdit::LimitText(int characters) {
  if (!IsWindow()) return;
  if (dynamic_cast<const Pattern*>(line_edit()->validator())) return line_edit()->setMaxLength(characters);
  ReplaceValidator(*line_edit(), new LengthLimit(*line_edit(), characters));
}

void CEdit::SetPlaceholder(TextView text) {
  if (IsWindow()) line_edit()->setPlaceholderText(ui::ToQt(text));
}

void CEdit::SelectAll() {
  if (IsWindow()) line_edit()->selectAll();
}

void CEdit::MoveCaretToEnd() {
  if (!IsWindow()) return;
  // An edit without a selection selects everything when it gets the focus, so this is done again after that.
  line_edit()->end(false);
  if (!line_edit()->hasFocus()) Post([this] { line_edit()->end(false); });
}

void CEdit::ApplyState(bool enabled, bool read_only) {
  line_edit()->setEnabled(enabled);
  line_edit()->setReadOnly(read_only);
  for (QAction* button : line_edit()->actions()) button->setVisible(!read_only);
}

void CEdit::OnEdited() { NotifyParent(ui::Event::kChanged); }

void CEdit::OnLeft() { NotifyParent(ui::Event::kFocusLost); }

void CEdit::SetPattern(TextView pattern) {
  ReplaceValidator(*line_edit(), new Pattern(QRegularExpression(ui::ToQt(pattern)), line_edit()));
}

void CEdit::AddButton(ui::Icon icon, TextView tip, std::function<void()> action) {
  QAction* button = line_edit()->addAction(ui::ToQt(icon), QLineEdit::TrailingPosition);
  button->setToolTip(ui::ToQt(tip) + " (F4)");
  QObject::connect(button, &QAction::triggered, [this, action = std::move(action)] {
    line_edit()->setFocus();
    ui::RunShowingErrors(nullptr, action);
  });
  ui::Watch(*line_edit(), [button](QEvent& event) {
    const bool is_key = event.type() == QEvent::KeyPress || event.type() == QEvent::ShortcutOverride;
    if (!is_key || !button->isVisible()) return false;
    if (ui::FromQt(static_cast<QKeyEvent&>(event).keyCombination()) != ui::Key{VK_F4}) return false;
    event.accept();
    if (event.type() == QEvent::KeyPress) button->trigger();
    return true;
  });
}

CMemo::CMemo() {
  auto* edit = new TextEdit;
  Attach(edit);
  edit->setTabChangesFocus(true);
  edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The theme's frame paints the ground.
  edit->viewport()->setAutoFillBackground(false);
  QObject::connect(edit, &QPlainTextEdit::textChanged, [this] { OnEdited(); });
}

CString CMemo::GetWindowText() const {
  return IsWindow() ? ui::FromQt(TextEditOf(*this)->toPlainText()) : CString();
}

void CMemo::SetWindowText(TextView text) {
  if (!IsWindow()) return;
  const QSignalBlocker quiet(widget());
  TextEditOf(*this)->setPlainText(ui::ToQt(text));
  length_ = static_cast<int>(TextEditOf(*this)->toPlainText().size());
}

void CMemo::ApplyState(bool enabled, bool read_only) {
  TextEditOf(*this)->setEnabled(enabled);
  TextEditOf(*this)->setReadOnly(read_only);
}

void CMemo::OnEdited() {
  QPlainTextEdit& edit = *TextEditOf(*this);
  const int length = static_cast<int>(edit.toPlainText().size());
  const int excess = limit_ ? length - std::max(*limit_, length_) : 0;
  if (excess > 0) {
    const QSignalBlocker quiet(edit);
    QTextCursor added = edit.textCursor();
    added.setPosition(std::max(added.position() - excess, 0), QTextCursor::KeepAnchor);
    added.removeSelectedText();
  }
  length_ = length - std::max(excess, 0);
  NotifyParent(ui::Event::kChanged);
}

CNumberEdit::CNumberEdit() : CEdit(Align::kRight) { SetPattern(L"-?[0-9]{0,10}"); }

std::optional<LONG> CNumberEdit::GetNumber() const {
  const auto number = base::ParseInteger(GetWindowText());
  if (!number || !std::in_range<LONG>(*number)) return std::nullopt;
  return static_cast<LONG>(*number);
}

void CNumberEdit::SetNumber(std::optional<LONG> number) {
  SetWindowText(number ? std::to_wstring(*number) : L"");
}

CAmountEdit::CAmountEdit(int decimals) : CEdit(Align::kRight), decimals_(decimals) {
  SetPattern(base::Format(L"-?[0-9 ]*([.,][0-9]{0,%d})?", decimals));
}

std::optional<base::Money> CAmountEdit::GetAmount() const {
  CString text = base::Replace(base::Replace(GetWindowText(), L" ", L""), L",", L".");
  if (text.ends_with(L'.')) text.pop_back();
  // An amount too large for money is one more text that is no amount.
  std::optional<base::Money> amount;
  com::Ignore(com::Guarded([&] { amount = base::Money::Parse(text); }));
  return amount;
}

void CAmountEdit::SetAmount(std::optional<base::Money> amount) {
  SetWindowText(amount ? ui::AmountText(*amount, decimals_) : L"");
}

void CAmountEdit::OnLeft() {
  if (const auto amount = GetAmount()) SetAmount(amount);
  CEdit::OnLeft();
}

CDateEdit::CDateEdit() {
  SetPattern(L"[0-9./-]{0,10}");
  SetPlaceholder(L"dd.mm.rrrr");
  AddButton(ui::Icon::kCalendar, L"Wybierz z kalendarza", [this] { ShowCalendar(); });
  // A date fills the field, which then takes no more typing: the click that brings the caret in selects it
  // all, so that a date typed next replaces it rather than be lost. Further clicks place the caret.
  QLineEdit* edit = line_edit();
  ui::Watch(*edit, [edit, clicked_in = false](QEvent& event) mutable {
    if (event.type() == QEvent::FocusIn) {
      clicked_in = static_cast<QFocusEvent&>(event).reason() == Qt::MouseFocusReason;
    } else if (event.type() == QEvent::MouseButtonRelease && std::exchange(clicked_in, false) &&
               !edit->hasSelectedText()) {
      edit->selectAll();
    }
    return false;
  });
}

std::optional<base::DateTime> CDateEdit::GetDate() const { return base::DateTime::Parse(GetWindowText()); }

void CDateEdit::SetDate(std::optional<base::DateTime> date) {
  SetWindowText(date ? ui::DateText(*date) : L"");
}

void CDateEdit::OnLeft() {
  if (const auto date = GetDate()) SetDate(date);
  CEdit::OnLeft();
}

void CDateEdit::ShowCalendar() {
  // A menu, because it stays on the screen and closes with Esc or a click elsewhere.
  auto* popup = new QMenu(widget());
  popup->setAttribute(Qt::WA_DeleteOnClose);
  auto* calendar = new QCalendarWidget;
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  for (const auto& [name, sign] :
       {std::pair("qt_calendar_prevmonth", "‹"), std::pair("qt_calendar_nextmonth", "›")}) {
    if (auto* step = calendar->findChild<QToolButton*>(name)) {
      step->setIcon({});
      step->setText(sign);
    }
  }
  const base::DateParts shown = GetDate().value_or(base::DateTime::Now()).Parts();
  calendar->setSelectedDate(QDate(shown.year, shown.month, shown.day));
  auto* holder = new QWidgetAction(popup);
  QWidget* frame = ui::MakeBox(Qt::white, ui::color::kFieldBorder);
  (new QVBoxLayout(frame))->addWidget(calendar);
  holder->setDefaultWidget(frame);
  popup->addAction(holder);

  const auto pick = [this, popup](QDate day) {
    popup->close();
    SetDate(base::DateTime::FromParts({.year = day.year(), .month = day.month(), .day = day.day()}));
    NotifyParent(ui::Event::kChanged);
  };
  QObject::connect(calendar, &QCalendarWidget::clicked, pick);
  QObject::connect(calendar, &QCalendarWidget::activated, pick);
  popup->popup(widget()->mapToGlobal(QPoint(0, widget()->height())));
  calendar->setFocus();
}
