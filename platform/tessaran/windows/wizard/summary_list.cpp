#include "platform/tessaran/windows/wizard/summary_list.h"

#include <QtWidgets>

#include "platform/ui/qt/bridge.h"

namespace {

constexpr int kHeadingRole = Qt::UserRole;
constexpr int kIndent = 14;

// Items are drawn by the style with a left margin when they are not headings.
class Lines : public QListWidget {
 public:
  Lines() {
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::TabFocus);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
  }
};

QListWidget& ListOf(const CSummaryListBox& list) { return *static_cast<QListWidget*>(list.widget()); }

}  // namespace

CSummaryListBox::CSummaryListBox() { Attach(new Lines); }

int CSummaryListBox::AddHead(int index, TextView text) { return Insert(index, text, true); }

int CSummaryListBox::AddItem(int index, TextView first, TextView second) {
  return Insert(index, CString(first) + CString(second), false);
}

int CSummaryListBox::Insert(int index, TextView text, bool heading) {
  if (!IsWindow()) return -1;
  QListWidget& list = ListOf(*this);
  index = std::clamp(index, 0, list.count());
  auto* item = new QListWidgetItem(ui::ToQt(text));
  item->setData(kHeadingRole, heading);
  QFont font = list.font();
  font.setBold(heading);
  item->setFont(font);
  if (!heading) item->setData(Qt::DisplayRole, QString(kIndent / 4, u' ') + ui::ToQt(text));
  list.insertItem(index, item);
  if (auto_scroll_) list.scrollToItem(item);
  return index;
}

void CSummaryListBox::ResetContent() {
  if (IsWindow()) ListOf(*this).clear();
}

int CSummaryListBox::GetCount() const { return IsWindow() ? ListOf(*this).count() : 0; }

CString CSummaryListBox::GetText(int index) const {
  com::Require(index >= 0 && index < GetCount(), E_INVALIDARG);
  const QListWidgetItem& item = *ListOf(*this).item(index);
  const QString text = item.text();
  return ui::FromQt(item.data(kHeadingRole).toBool() ? text : text.mid(kIndent / 4));
}

bool CSummaryListBox::IsHeading(int index) const {
  com::Require(index >= 0 && index < GetCount(), E_INVALIDARG);
  return ListOf(*this).item(index)->data(kHeadingRole).toBool();
}
