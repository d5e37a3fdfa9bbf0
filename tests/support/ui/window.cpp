#include <QTest>
#include <QtWidgets>

#include "platform/base/encoding.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/tab_strip.h"
#include "platform/ui/qt/bridge.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

[[noreturn]] void Cannot(const std::string& what) { throw std::logic_error("The user cannot " + what); }

CWnd* FindVisible(const CWnd& window, UINT id) {
  std::vector<CWnd*> queue = window.GetChildren();
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (!queue[i]->IsWindowVisible()) continue;
    if (queue[i]->GetDlgCtrlID() == id) return queue[i];
    std::ranges::copy(queue[i]->GetChildren(), std::back_inserter(queue));
  }
  return nullptr;
}

QWidget& Root(const CWnd& window) {
  if (!window.IsWindowVisible()) Cannot("work in a window that is not shown");
  return *window.widget();
}

QWidget& Usable(const CWnd& control) {
  if (!control.widget()->isEnabled())
    Cannot("use the disabled control " + std::to_string(control.GetDlgCtrlID()));
  return *control.widget();
}

// Without a display a pop-up takes the activation and does not give it back when it hides.
void RegainActivation(QWidget& window) {
  const QWidget* active = QApplication::activeWindow();
  if (active && active->isVisible()) return;
  window.activateWindow();
  ProcessEvents();
}

// An open list of suggestions gets the keys first, as on a real screen.
QWidget& KeyReceiver(const CWnd& window) {
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup->focusWidget() ? *popup->focusWidget() : *popup;
  RegainActivation(*Root(window).window());
  QWidget* focus = Root(window).window()->focusWidget();
  return focus ? *focus : Root(window);
}

void ClosePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
}

void ClickAt(QWidget& widget, QPoint point) {
  QTest::mouseClick(&widget, Qt::LeftButton, {}, point);
  ProcessEvents();
}

void ClickWidget(QWidget& widget) {
  ClosePopups();
  const QPointer<QWidget> alive(&widget);
  if (widget.focusPolicy() & Qt::ClickFocus) widget.setFocus(Qt::MouseFocusReason);
  // The left end, where a check box has its box.
  if (alive) ClickAt(widget, QPoint(8, widget.height() / 2));
}

// Tips and pop-ups lie above all windows, and the active window above the others.
QWidget* TopWindowAt(QPoint global) {
  QWidget* top = nullptr;
  const auto rank = [](const QWidget* window) {
    if (window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup) return 2;
    return window == QApplication::activeWindow() ? 1 : 0;
  };
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->windowFlags().testFlag(Qt::WindowTransparentForInput) ||
        !window->frameGeometry().contains(global)) {
      continue;
    }
    if (!top || rank(window) > rank(top)) top = window;
  }
  return top;
}

QString Caption(const QString& text) { return ui::ToQt(ui::PlainCaption(ui::FromQt(text))); }

QAbstractItemView* SuggestionsOf(const CWnd& control) {
  const auto* completer = control.widget()->findChild<QCompleter*>();
  return completer && completer->popup()->isVisible() ? completer->popup() : nullptr;
}

QAction* FindAction(const QList<QAction*>& actions, UINT command) {
  for (QAction* action : actions) {
    if (!action->menu() && action->data() == command) return action;
    if (!action->menu()) continue;
    emit action->menu()->aboutToShow();
    if (QAction* found = FindAction(action->menu()->actions(), command)) return found;
  }
  return nullptr;
}

CString MarkText(const CWnd& control, ui::MarkKind kind) {
  return control.GetMark(kind).value_or(ui::Mark{}).text;
}

}  // namespace

bool Window::Has(UINT id) const { return FindVisible(window_, id) != nullptr; }

CWnd& Window::Control(UINT id) const {
  CWnd* control = FindVisible(window_, id);
  if (!control) Cannot("see the control " + std::to_string(id));
  return *control;
}

bool Window::IsEditable(UINT id) const {
  const QWidget& widget = *Control(id).widget();
  return widget.isEnabled() && !widget.property("readOnly").toBool();
}

bool Window::IsChecked(UINT id) const { return dynamic_cast<CCheckBox&>(Control(id)).GetCheck(); }

std::vector<CString> Window::Items(UINT id) const {
  const CWnd& control = Control(id);
  std::vector<CString> items;
  if (const auto* list = dynamic_cast<const CItemList*>(&control)) {
    for (int i = 0; i < list->GetCount(); ++i) items.push_back(list->GetItemText(i));
  } else if (const auto* tabs = dynamic_cast<const CTabCtrl*>(&control)) {
    for (int i = 0; i < tabs->GetTabCount(); ++i) items.push_back(ui::PlainCaption(tabs->GetTabText(i)));
  } else if (const QAbstractItemView* offered = SuggestionsOf(control)) {
    const QAbstractItemModel& model = *offered->model();
    for (int i = 0; i < model.rowCount(); ++i)
      items.push_back(ui::FromQt(model.index(i, 0).data().toString()));
  }
  return items;
}

CString Window::ErrorAt(UINT id) const { return MarkText(Control(id), ui::MarkKind::kFieldError); }

CString Window::InfoAt(UINT id) const { return MarkText(Control(id), ui::MarkKind::kInfoIcon); }

CString Window::TipOf(UINT id) const {
  QTextDocument text;
  text.setHtml(Control(id).widget()->toolTip());
  return ui::FromQt(text.toPlainText());
}

void Window::Hover(UINT id) {
  QWidget& control = *Control(id).widget();
  const QPoint point(8, control.height() - 2);
  QHelpEvent rest(QEvent::ToolTip, point, control.mapToGlobal(point));
  QApplication::sendEvent(&control, &rest);
  ProcessEvents();
}

CString Window::ShownTip() const {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    const auto* tip = qobject_cast<const QLabel*>(window);
    if (!tip || !tip->isVisible() || window->windowType() != Qt::ToolTip) continue;
    QTextDocument text;
    text.setHtml(tip->text());
    return ui::FromQt(text.toPlainText());
  }
  return {};
}

bool Window::IsSeenWhole(UINT id) const {
  const QWidget& control = *Control(id).widget();
  const QRect seen(control.mapToGlobal(QPoint(0, 0)), control.size());
  return std::ranges::none_of(QApplication::topLevelWidgets(), [&](const QWidget* window) {
    const bool lies_above = window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup;
    return lies_above && window->isVisible() && window->frameGeometry().intersects(seen);
  });
}

CString Window::AltLetterOf(UINT id) const {
  const QWidget* control = Control(id).widget();
  QString caption = qobject_cast<const QAbstractButton*>(control)
                        ? static_cast<const QAbstractButton*>(control)->text()
                        : QString();
  for (const QLabel* label : Root(window_).findChildren<QLabel*>()) {
    if (label->buddy() == control) caption = label->text();
  }
  const qsizetype mark = caption.remove("&&").indexOf(u'&');
  return mark < 0 || mark + 1 >= caption.size() ? CString() : ui::FromQt(caption.mid(mark + 1, 1).toUpper());
}

std::size_t Window::Looks(UINT id) const {
  ProcessEvents();
  const QImage image = Control(id).widget()->grab().toImage();
  return qHashBits(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
}

bool Window::Shows(TextView text) const {
  return std::ranges::any_of(Root(window_).findChildren<QWidget*>(), [&](const QWidget* widget) {
    const bool has_caption =
        qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget);
    if (!has_caption || !widget->isVisible()) return false;
    const QString shown = widget->property("text").toString();
    return shown.contains(ui::ToQt(text)) || test::Caption(shown).contains(ui::ToQt(text));
  });
}

std::vector<CString> Window::CutTexts() const {
  std::vector<CString> cut;
  for (const QWidget* widget : Root(window_).findChildren<QWidget*>()) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    if ((!label && !qobject_cast<const QAbstractButton*>(widget)) || !widget->isVisible()) continue;
    const QString text = widget->property("text").toString();
    if (text.isEmpty() || (label && label->wordWrap())) continue;
    // What the windows around leave of it.
    QRect seen = widget->rect();
    for (const QWidget* inner = widget; !inner->isWindow(); inner = inner->parentWidget())
      seen &= inner->parentWidget()->rect().translated(-widget->mapTo(inner->parentWidget(), QPoint()));
    if (widget->width() < widget->sizeHint().width() || seen != widget->rect())
      cut.push_back(ui::FromQt(test::Caption(text)));
  }
  return cut;
}

bool Window::ShowsWholeText(UINT id) const {
  const QWidget& control = *Control(id).widget();
  ProcessEvents();
  if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return edit->fontMetrics().horizontalAdvance(edit->text()) <= room.width() - 4;
  }
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    return label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                             : label->width() >= label->sizeHint().width();
  }
  throw std::runtime_error("the control " + std::to_string(id) + " shows no text");
}

void Window::Focus(UINT id) {
  ClosePopups();
  Usable(Control(id));
  Control(id).SetFocus();
  ProcessEvents();
}

void Window::Type(UINT id, TextView text) {
  if (!IsEditable(id)) Cannot("type into the control " + std::to_string(id));
  Focus(id);
  Press({.code = 'A', .ctrl = true});
  text.empty() ? Press({VK_DELETE}) : TypeKeys(text);
}

void Window::Click(UINT id) { ClickWidget(Usable(Control(id))); }

void Window::ClickWhereSeen(UINT id) {
  QWidget& control = Usable(Control(id));
  const QPoint global = control.mapToGlobal(QPoint(8, control.height() / 2));
  QWidget* top = TopWindowAt(global);
  if (!top) Cannot("see the control " + std::to_string(id) + " on the screen");
  QWidget* target = top->childAt(top->mapFromGlobal(global));
  if (!target) target = top;
  if (target->focusPolicy() & Qt::ClickFocus) target->setFocus(Qt::MouseFocusReason);
  ClickAt(*target, target->mapFromGlobal(global));
}

void Window::ClickText(TextView text) {
  for (QAbstractButton* button : Root(window_).findChildren<QAbstractButton*>()) {
    if (button->isVisible() && button->isEnabled() &&
        test::Caption(button->text()).contains(ui::ToQt(text))) {
      return ClickWidget(*button);
    }
  }
  Cannot("click " + base::ToUtf8(text));
}

void Window::Select(UINT id, TextView item) {
  const std::vector<CString> items = Items(id);
  const auto found = std::ranges::find(items, item);
  if (found == items.end()) Cannot("pick " + base::ToUtf8(item) + " in the control " + std::to_string(id));
  const int index = static_cast<int>(found - items.begin());

  QWidget& widget = Usable(Control(id));
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    Focus(id);
    combo->showPopup();
    combo->view()->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    return ProcessEvents();
  }
  if (dynamic_cast<CTabCtrl*>(&Control(id))) return SelectTab(item);
  auto* list = qobject_cast<QAbstractItemView*>(&widget);
  if (!list) list = SuggestionsOf(Control(id));
  const QModelIndex row = list->model()->index(index, 0);
  list->scrollTo(row);
  ClickAt(*list->viewport(), list->visualRect(row).center());
}

void Window::SelectTab(TextView text) {
  ClosePopups();
  for (QTabBar* bar : Root(window_).findChildren<QTabBar*>()) {
    for (int i = 0; bar->isVisible() && i < bar->count(); ++i) {
      if (test::Caption(bar->tabText(i)) == ui::ToQt(text)) return ClickAt(*bar, bar->tabRect(i).center());
    }
  }
  Cannot("see the tab " + base::ToUtf8(text));
}

void Window::Press(const ui::Key& key) {
  const QKeyCombination combination = ui::ToQt(key);
  QTest::sendKeyEvent(QTest::Click, &KeyReceiver(window_), combination.key(),
                      key.code == VK_SPACE ? QStringLiteral(" ") : QString(),
                      combination.keyboardModifiers());
  ProcessEvents();
}

void Window::TypeKeys(TextView text) {
  for (const wchar_t character : text) {
    if (character == L'\n') {
      Press({VK_RETURN});
      continue;
    }
    const QString typed = ui::ToQt(TextView(&character, 1));
    const auto key = static_cast<Qt::Key>(typed.toUpper().front().unicode());
    QTest::sendKeyEvent(QTest::Click, &KeyReceiver(window_), key, typed, {});
  }
  ProcessEvents();
}

void Window::OpenContextMenu() {
  QWidget& receiver = KeyReceiver(window_);
  QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, receiver.mapToGlobal(QPoint()));
  QCoreApplication::sendEvent(&receiver, &request);
  ProcessEvents();
}

void Window::ChooseMenu(UINT command) {
  const auto* bar = Root(window_).window()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  QAction* action = bar ? FindAction(bar->actions(), command) : nullptr;
  if (!action || !action->isEnabled()) Cannot("choose the command " + std::to_string(command));
  action->trigger();
  ProcessEvents();
}

bool Window::IsToolEnabled(UINT command) const {
  const auto* bar = Root(window_).window()->findChild<QToolBar*>();
  if (!bar) Cannot("see a tool bar");
  const auto actions = bar->actions();
  const auto tool =
      std::ranges::find_if(actions, [&](const QAction* action) { return action->data() == command; });
  if (tool == actions.end()) Cannot("see the tool " + std::to_string(command));
  return (*tool)->isEnabled();
}

CString Window::OpenMenu() const {
  const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu ? ui::PlainCaption(ui::FromQt(menu->title())) : CString();
}

void Window::Close() {
  Root(window_).window()->close();
  ProcessEvents();
}

void Window::PlaceAt(int left, int top) {
  Root(window_).window()->move(left, top);
  ProcessEvents();
}

bool Window::IsWithinScreen() const {
  const QWidget& window = *Root(window_).window();
  return window.screen()->availableGeometry().contains(window.frameGeometry());
}

void Window::Screenshot(const std::filesystem::path& file) const {
  ProcessEvents();
  if (!Root(window_).grab().save(QString::fromStdString(file.string()))) Cannot("save " + file.string());
}

}  // namespace test
