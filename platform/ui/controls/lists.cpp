#include "platform/ui/controls/lists.h"

#include <QtWidgets>

#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/theme.h"
#include "platform/ui/qt/widgets.h"

namespace {

constexpr int kDataRole = Qt::UserRole;

class ComboBox : public QComboBox {
 public:
  // As a link it is only as wide as its current text.
  QSize sizeHint() const override {
    constexpr int kChrome = 30;
    constexpr int kIconRoom = 22;
    QSize size = QComboBox::sizeHint();
    if (property(ui::kFlatProperty).toBool()) {
      const int icon = itemIcon(currentIndex()).isNull() ? 0 : kIconRoom;
      size.setWidth(fontMetrics().horizontalAdvance(currentText()) + icon + kChrome);
    }
    return size;
  }

  QSize minimumSizeHint() const override {
    return sizeHint().boundedTo(QSize(kWidestMinimum, QWIDGETSIZE_MAX));
  }

  void showPopup() override {
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QComboBox::showPopup();
  }

 protected:
  // Scrolling over a dialog must not change a value in passing.
  void wheelEvent(QWheelEvent* event) override {
    hasFocus() ? QComboBox::wheelEvent(event) : event->ignore();
  }

 private:
  static constexpr int kWidestMinimum = 360;
};

QComboBox* ComboOf(const CComboBox& combo) { return static_cast<QComboBox*>(combo.widget()); }
QListView* ViewOf(const CListBox& list) { return static_cast<QListView*>(list.widget()); }

}  // namespace

int CItemList::AddItem(const ui::ListItem& item) {
  if (!IsWindow()) return kNone;
  const QIcon icon =
      item.color ? ui::TintedIcon(item.icon, QColor::fromRgb(*item.color)) : ui::ToQt(item.icon);
  auto* row = new QStandardItem(ui::ToQt(item.text));
  if (!icon.isNull()) row->setIcon(icon);
  row->setData(item.data, kDataRole);
  row->setEditable(false);
  // A combo box would select its first item.
  const bool unselected = GetCurSel() == kNone;
  model().appendRow(row);
  if (unselected) SetCurSel(kNone);
  return GetCount() - 1;
}

void CItemList::ResetContent() {
  if (!IsWindow()) return;
  SetCurSel(kNone);
  model().removeRows(0, GetCount());
}

int CItemList::GetCount() const { return IsWindow() ? model().rowCount() : 0; }

CString CItemList::GetItemText(int index) const {
  com::Require(index >= 0 && index < GetCount(), E_INVALIDARG);
  return ui::FromQt(model().item(index)->text());
}

LONG CItemList::GetItemData(int index) const {
  com::Require(index >= 0 && index < GetCount(), E_INVALIDARG);
  return model().item(index)->data(kDataRole).toInt();
}

std::optional<LONG> CItemList::GetSelectedData() const {
  const int index = GetCurSel();
  return index == kNone ? std::nullopt : std::optional(GetItemData(index));
}

bool CItemList::SelectData(LONG data) {
  int index = 0;
  while (index < GetCount() && GetItemData(index) != data) ++index;
  SetCurSel(index);
  return index < GetCount();
}

CString CItemList::GetWindowText() const {
  return GetCurSel() == kNone ? CString() : GetItemText(GetCurSel());
}

void CItemList::ApplyState(bool enabled, bool read_only) {
  widget()->setEnabled(enabled && !read_only);
  // What is only read-only stays as easy to read as the edits around it.
  QPalette palette = widget()->palette();
  for (const auto role : {QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role,
                     QApplication::palette().color(enabled ? QPalette::Active : QPalette::Disabled, role));
  }
  widget()->setPalette(palette);
}

CComboBox::CComboBox(Look look) {
  auto* combo = new ComboBox;
  Attach(combo);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  combo->setFocusPolicy(Qt::StrongFocus);
  combo->setMaxVisibleItems(16);
  if (look == Look::kLink) {
    combo->setProperty(ui::kFlatProperty, true);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui::SetTextColor(*combo, ui::color::kAccent);
    ui::SetTextColor(*combo->view(), ui::color::kText);
  }
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, &QWidget::updateGeometry);
  QObject::connect(combo, &QComboBox::activated, [this](int index) {
    if (std::exchange(reported_, index) != index) NotifyParent(ui::Event::kChanged);
  });
}

int CComboBox::GetCurSel() const { return IsWindow() ? ComboOf(*this)->currentIndex() : kNone; }

void CComboBox::SetCurSel(int index) {
  if (IsWindow()) ComboOf(*this)->setCurrentIndex(index < GetCount() ? index : kNone);
  reported_ = GetCurSel();
}

QStandardItemModel& CComboBox::model() const {
  return *static_cast<QStandardItemModel*>(ComboOf(*this)->model());
}

CListBox::CListBox(Look look) {
  auto* view = new QListView;
  Attach(view);
  view->setModel(new QStandardItemModel(view));
  view->setUniformItemSizes(true);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->viewport()->setAutoFillBackground(false);
  if (look == Look::kSideBar) {
    view->setProperty(ui::kFlatProperty, true);
    view->setFrameShape(QFrame::NoFrame);
    view->setIconSize({20, 20});
    view->viewport()->setAttribute(Qt::WA_Hover);
    QPalette palette = view->palette();
    palette.setColor(QPalette::HighlightedText, ui::color::kAccent.darker(120));
    view->setPalette(palette);
  }
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
    if (!selecting_) NotifyParent(ui::Event::kChanged);
  });
  QObject::connect(view, &QListView::doubleClicked, [this] { NotifyParent(ui::Event::kChosen); });
}

int CListBox::GetCurSel() const {
  return IsWindow() ? ViewOf(*this)->selectionModel()->selectedIndexes().value(0).row() : kNone;
}

void CListBox::SetCurSel(int index) {
  if (!IsWindow()) return;
  const QScopedValueRollback quiet(selecting_, true);
  ViewOf(*this)->selectionModel()->setCurrentIndex(model().index(index, 0),
                                                   QItemSelectionModel::ClearAndSelect);
}

QStandardItemModel& CListBox::model() const {
  return *static_cast<QStandardItemModel*>(ViewOf(*this)->model());
}
