#include "platform/ui/controls/lookup_edit.h"

#include <QtWidgets>

#include "platform/base/text.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace {

constexpr int kIndexRole = Qt::UserRole;
constexpr int kListPadding = 12;
constexpr int kMaxListWidth = 520;
constexpr int kVisibleSuggestions = 10;

}  // namespace

CLookupEdit::CLookupEdit() : completer_(new QCompleter(widget())) {
  // Not the edit's own completer, which would filter the list again and rewrite the text.
  completer_->setModel(new QStandardItemModel(completer_));
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(kVisibleSuggestions);
  completer_->setWidget(widget());
  QObject::connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated),
                   [this](const QModelIndex& index) {
                     const std::size_t chosen = index.data(kIndexRole).toUInt();
                     if (index.isValid() && chosen < suggestions_.size()) Choose(suggestions_[chosen]);
                   });
  AddButton(ui::Icon::kFind, L"Wybierz z listy", [this] { LookUp(); });
  // F2 opens the list as well, as it does in the look-up cells of grids.
  ui::Watch(*widget(), [this](QEvent& event) {
    const bool is_key = event.type() == QEvent::KeyPress || event.type() == QEvent::ShortcutOverride;
    if (!is_key || line_edit()->isReadOnly()) return false;
    if (ui::FromQt(static_cast<QKeyEvent&>(event).keyCombination()) != ui::Key{VK_F2}) return false;
    event.accept();
    if (event.type() == QEvent::KeyPress) ui::RunShowingErrors(nullptr, [this] { LookUp(); });
    return true;
  });

  // Enter settles the text before it reaches the default button, which a text that names nothing never does.
  ui::Watch(*widget(), [this](QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    if (ui::FromQt(static_cast<QKeyEvent&>(event).keyCombination()) != ui::Key{VK_RETURN}) return false;
    bool settled = false;
    ui::RunShowingErrors(nullptr, [&] { settled = Commit(); });
    return !settled;
  });
  // While the list is open, Enter only picks from it.
  QAbstractItemView* list = completer_->popup();
  ui::Watch(*list, [this, list](QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const ui::Key key = ui::FromQt(static_cast<QKeyEvent&>(event).keyCombination());
    if (key.code != VK_RETURN && key.code != VK_TAB && key.code != VK_ESCAPE && key.code != VK_F4)
      return false;
    const QModelIndex current = list->currentIndex();
    list->hide();
    const bool picks = key.code == VK_RETURN || key.code == VK_TAB;
    if (picks && current.isValid()) Choose(suggestions_.at(current.data(kIndexRole).toUInt()));
    if (key.code == VK_RETURN) ui::RunShowingErrors(nullptr, [this] { Commit(); });
    if (key.code == VK_TAB || key.code == VK_F4) QCoreApplication::sendEvent(widget(), &event);
    return true;
  });
}

void CLookupEdit::SetValue(const Variant& id, TextView text) {
  value_ = id;
  typed_ = false;
  CEdit::SetWindowText(text);
  FlagUnknownText(false);
}

bool CLookupEdit::Commit() {
  if (!typed_) return !unknown_;
  const CString text = base::Trim(GetWindowText());
  const auto offered =
      text.empty() || !source_.suggest ? std::vector<ui::LookupItem>() : source_.suggest(text);
  // Not before the search: should that fail, the former item must not pass for what was typed.
  typed_ = false;
  auto named = std::ranges::find_if(
      offered, [&](const ui::LookupItem& item) { return base::EqualsNoCase(item.text, text); });
  if (named == offered.end() && offered.size() == 1) named = offered.begin();
  if (named != offered.end()) {
    Choose(*named);
    return true;
  }
  const bool had_item = !std::exchange(value_, Variant::Null()).IsNull();
  FlagUnknownText(!text.empty());
  if (had_item) NotifyParent(ui::Event::kChosen);
  return text.empty();
}

void CLookupEdit::OnEdited() {
  typed_ = true;
  FlagUnknownText(false);
  CEdit::OnEdited();
  ShowSuggestions();
}

void CLookupEdit::OnLeft() {
  Commit();
  CEdit::OnLeft();
}

// The list opens at what the edit shows: the item it holds, or what was typed.
void CLookupEdit::LookUp() {
  if (!source_.look_up) return;
  if (auto item = source_.look_up(base::Trim(GetWindowText()))) Choose(std::move(*item));
}

void CLookupEdit::Choose(ui::LookupItem item) {
  const bool differs = !(item.id == value_);
  SetValue(item.id, item.text);
  if (!differs) return;
  NotifyParent(ui::Event::kChanged);
  NotifyParent(ui::Event::kChosen);
}

void CLookupEdit::ShowSuggestions() {
  completer_->popup()->hide();
  const CString text = base::Trim(GetWindowText());
  suggestions_.clear();
  if (source_.suggest && !text.empty()) suggestions_ = source_.suggest(text);

  QList<QStandardItem*> rows;
  for (const ui::LookupItem& item : suggestions_) {
    rows.append(
        new QStandardItem(ui::ToQt(item.detail.empty() ? item.text : item.text + L" – " + item.detail)));
    rows.back()->setData(static_cast<uint>(rows.size() - 1), kIndexRole);
  }
  auto& model = *static_cast<QStandardItemModel*>(completer_->model());
  model.clear();
  if (rows.isEmpty()) return;
  model.appendColumn(rows);
  // The descriptions may need more room than the edit has.
  const QAbstractItemView& list = *completer_->popup();
  const int needed = list.sizeHintForColumn(0) + list.verticalScrollBar()->sizeHint().width() + kListPadding;
  completer_->complete(
      {0, 0, std::max(widget()->width(), std::min(needed, kMaxListWidth)), widget()->height()});
  // Nothing is picked until the user moves into the list.
  completer_->popup()->setCurrentIndex({});
}

void CLookupEdit::FlagUnknownText(bool unknown) {
  if (std::exchange(unknown_, unknown) == unknown) return;
  const ui::Mark mark{ui::Severity::kWarning, L"",
                      L"Ten tekst nie wskazuje jednej pozycji. Wybierz ją z listy (F4)."};
  SetMark(ui::MarkKind::kInfoIcon, unknown ? std::optional(mark) : std::nullopt);
  if (unknown) ShowMarkTip();
}
