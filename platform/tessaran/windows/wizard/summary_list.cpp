#include "platform/tessaran/windows/wizard/summary_list.h"

#include <QtWidgets>

#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace {

constexpr char kHeading[] = "kalvero_heading";
constexpr char kText[] = "kalvero_text";
constexpr int kIndent = 12;

// The lines are labels that wrap at the width of the list, in a column that scrolls.
class Lines : public QScrollArea {
 public:
  Lines() : column_(new QVBoxLayout(new QWidget)) {
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::TabFocus);
    setBackgroundRole(QPalette::Base);
    column_->setContentsMargins(8, 6, 8, 6);
    column_->setSpacing(4);
    column_->addStretch(1);
    column_->parentWidget()->setBackgroundRole(QPalette::Base);
    setWidget(column_->parentWidget());
    // The column grows only once its new line has been laid out, after the line was added.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int /*min*/, int max) {
      if (follows_end_) verticalScrollBar()->setValue(max);
    });
  }

  // Whether the list keeps its last line in view as the column grows.
  void FollowEnd(bool follow) {
    follows_end_ = follow;
    if (follow) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  }

  // Without the stretch that keeps the lines at the top.
  int count() const { return column_->count() - 1; }
  QLabel& line(int index) const { return *static_cast<QLabel*>(column_->itemAt(index)->widget()); }

  QLabel& Insert(int index, const QString& text, bool heading) {
    QLabel* label = ui::MakePlainLabel(text, true);
    label->setProperty(kHeading, heading);
    label->setProperty(kText, text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setBold(heading);
    label->setFont(font);
    label->setContentsMargins(heading ? 0 : kIndent, heading ? 4 : 0, 0, 0);
    column_->insertWidget(index, label);
    return *label;
  }

  void Clear() {
    while (count() > 0) {
      QLayoutItem* item = column_->takeAt(0);
      delete item->widget();
      delete item;
    }
  }

 private:
  QVBoxLayout* column_;
  bool follows_end_ = false;
};

Lines& LinesOf(const CSummaryListBox& list) { return *static_cast<Lines*>(list.widget()); }

}  // namespace

CSummaryListBox::CSummaryListBox() { Attach(new Lines); }

int CSummaryListBox::AddHead(int index, TextView text) { return Insert(index, text, true); }

int CSummaryListBox::AddItem(int index, TextView first, TextView second) {
  return Insert(index, CString(first) + CString(second), false);
}

int CSummaryListBox::Insert(int index, TextView text, bool heading) {
  if (!IsWindow()) return -1;
  Lines& lines = LinesOf(*this);
  index = std::clamp(index, 0, lines.count());
  QLabel& label = lines.Insert(index, ui::ToQt(text), heading);
  const bool at_end = index == lines.count() - 1;
  lines.FollowEnd(auto_scroll_ && at_end);
  if (auto_scroll_ && !at_end) {
    // Once the label has its height.
    QTimer::singleShot(0, &lines, [&lines, shown = QPointer<QLabel>(&label)] {
      if (shown) lines.ensureWidgetVisible(shown);
    });
  }
  return index;
}

void CSummaryListBox::ResetContent() {
  if (IsWindow()) LinesOf(*this).Clear();
}

int CSummaryListBox::GetCount() const { return IsWindow() ? LinesOf(*this).count() : 0; }

CString CSummaryListBox::GetText(int index) const {
  com::Require(index >= 0 && index < GetCount(), E_INVALIDARG);
  return ui::FromQt(LinesOf(*this).line(index).property(kText).toString());
}

bool CSummaryListBox::IsHeading(int index) const {
  com::Require(index >= 0 && index < GetCount(), E_INVALIDARG);
  return LinesOf(*this).line(index).property(kHeading).toBool();
}
