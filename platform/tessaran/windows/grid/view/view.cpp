#include "platform/tessaran/windows/grid/view/view.h"

#include <QtWidgets>

#include "platform/tessaran/windows/grid/view/bars.h"
#include "platform/tessaran/windows/grid/view/table.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"

namespace grid {
namespace {

constexpr int kPreviewLines = 7;
constexpr int kMenuOffset = 40;

class Panel : public QWidget, public View {
 public:
  explicit Panel(CBaseCnt& container);
  ~Panel() override;

  void Reset(const std::function<void()>& change) override;
  void InsertRow(LONG row, const std::function<void()>& change) override;
  void RemoveRow(LONG row, const std::function<void()>& change) override;
  void RepaintRows() override { table_.viewport()->update(); }
  void ShowState() override;
  void ShowPreview(TextView html) override;

  void MoveCursor(LONG row) override;
  void Select(std::span<const LONG> rows) override;
  std::vector<LONG> SelectedRows() const override;
  LONG SelectedCount() const override;
  LONG CurrentColumn() const override { return model_.ColumnOf(table_.currentIndex().column()); }
  void SetCursorColumn(LONG column) override { cursor_column_ = column; }
  ui::Point CursorPosition() const override;
  ui::Point CellPosition() const override;

  void Focus() override { focusProxy()->setFocus(); }
  void FitColumns() override { table_.FitColumns(); }
  void Find() override { search_.OpenOrContinue(); }
  void PinSearch(TextView text) override;
  bool CommitEdit() override { return table_.CommitEdit(); }
  void CancelEdit() override { table_.CancelEdit(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Report();
  void KeepCursorSelected();
  int CursorSection() const;
  void RevealCursor();
  QStringList Totals() const;

  Model model_{container_};
  Table table_{container_, model_};
  FilterBar filter_{container_};
  SearchBar search_{container_, table_};
  SummaryRow summary_{table_};
  QVBoxLayout* column_ = new QVBoxLayout(this);
  QTextBrowser* preview_ = nullptr;
  // The column of the cursor, which a reset of the model would lose.
  LONG cursor_column_ = kNoColumn;
  // The program is moving the cursor or the selection, not the user.
  bool updating_ = false;
};

Panel::Panel(CBaseCnt& container) : View(container) {
  column_->setContentsMargins(1, 1, 1, 1);
  column_->setSpacing(0);
  column_->addWidget(&filter_);
  column_->addWidget(&table_, 1);
  column_->addWidget(&summary_);
  column_->addWidget(&search_);
  summary_.hide();
  setFocusProxy(&table_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  table_.on_typed = [this](const QString& text) { search_.Start(text); };
  table_.on_focused = [this] { search_.setVisible(search_.IsPinned()); };
  connect(table_.selectionModel(), &QItemSelectionModel::currentChanged, this, &Panel::Report);
  connect(table_.selectionModel(), &QItemSelectionModel::selectionChanged, this, &Panel::KeepCursorSelected);
  connect(table_.selectionModel(), &QItemSelectionModel::selectionChanged, this, &Panel::Report);
  connect(table_.horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    const QPoint global = table_.horizontalHeader()->mapToGlobal(point);
    ui::RunShowingErrors(&container_, [&] { RunColumnsMenu({global.x(), global.y()}); });
  });
}

// The focus moves on while the parts go, and must not call back into those that are gone.
Panel::~Panel() {
  updating_ = true;
  table_.on_focused = nullptr;
  setFocusProxy(nullptr);
}

void Panel::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), ui::color::kLine); }

// Until now the table had no height to scroll by.
void Panel::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) QTimer::singleShot(0, this, &Panel::RevealCursor);
}

void Panel::Report() {
  if (updating_) return;
  cursor_column_ = CurrentColumn();
  ui::RunShowingErrors(&container_, [&] { ReportCursor(table_.currentIndex().row() + 1); });
}

// Commands act on the selected rows, or on the current one when none is: the cursor stays on a selected row,
// so that it shows what they act on. Taken off the current row, the selection takes the cursor to the nearest
// row that is still selected; it cannot be taken off the last one.
void Panel::KeepCursorSelected() {
  const QModelIndex current = table_.currentIndex();
  if (updating_ || !current.isValid() || table_.selectionModel()->isRowSelected(current.row())) return;
  const QModelIndexList rows = table_.selectionModel()->selectedRows(current.column());
  if (rows.isEmpty()) {
    table_.selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return;
  }
  const auto distance = [&](const QModelIndex& row) { return std::abs(row.row() - current.row()); };
  table_.selectionModel()->setCurrentIndex(*std::ranges::min_element(rows, {}, distance),
                                           QItemSelectionModel::NoUpdate);
}

void Panel::Reset(const std::function<void()>& change) {
  const QScopedValueRollback updating(updating_, true);
  const int top = table_.verticalScrollBar()->value();
  const int left = table_.horizontalScrollBar()->value();
  table_.CancelEdit();
  table_.Relayout([&] { model_.Reset(change); });
  table_.verticalScrollBar()->setValue(top);
  table_.horizontalScrollBar()->setValue(left);
  ShowState();
}

void Panel::InsertRow(LONG row, const std::function<void()>& change) {
  const QScopedValueRollback updating(updating_, true);
  model_.Insert(row - 1, change);
}

void Panel::RemoveRow(LONG row, const std::function<void()>& change) {
  const QScopedValueRollback updating(updating_, true);
  model_.Remove(row - 1, change);
}

QStringList Panel::Totals() const {
  QStringList totals(model_.columnCount());
  for (int section = 0; section < model_.columnCount(); ++section) {
    if (!model_.InfoOf(section).summed) continue;
    const base::Money total = container_.GridByRef().CalculateColumn(model_.ColumnOf(section));
    totals[section] = ui::ToQt(model_.FormatOf(section).Text(total));
  }
  return totals;
}

void Panel::ShowState() {
  table_.setAccessibleName(ui::ToQt(container_.GetTitle()));
  table_.setAccessibleDescription(ui::ToQt(container_.GetSubTitle()));
  filter_.ShowState();
  summary_.setVisible(container_.HasSummaryGrid());
  if (container_.HasSummaryGrid()) summary_.SetTotals(Totals());
}

void Panel::ShowPreview(TextView html) {
  if (!preview_) {
    preview_ = new QTextBrowser;
    preview_->setFrameShape(QFrame::NoFrame);
    preview_->setOpenLinks(false);
    preview_->setFixedHeight(kPreviewLines * fontMetrics().height());
    column_->addSpacing(1);
    column_->addWidget(preview_);
  }
  preview_->setHtml(ui::ToQt(html));
}

// Where the user left it; at first in the first column that can be typed into.
int Panel::CursorSection() const {
  if (const int section = model_.SectionOf(cursor_column_); section >= 0) return section;
  return std::max(table_.EditableCell(model_.index(0, 0)).column(), 0);
}

void Panel::MoveCursor(LONG row) {
  const QScopedValueRollback updating(updating_, true);
  table_.setAutoScroll(false);
  table_.selectionModel()->setCurrentIndex(model_.index(row - 1, CursorSection()),
                                           QItemSelectionModel::NoUpdate);
  table_.setAutoScroll(true);
  if (isVisible()) RevealCursor();
}

// A row that is off the screen comes to the middle, where its neighbours show too.
void Panel::RevealCursor() {
  const QModelIndex current = table_.currentIndex();
  if (!current.isValid()) return;
  const QRect cell = table_.visualRect(current);
  if (cell.top() >= 0 && cell.bottom() < table_.viewport()->height()) return;
  const int left = table_.horizontalScrollBar()->value();
  table_.doItemsLayout();
  table_.scrollTo(current, QAbstractItemView::PositionAtCenter);
  table_.horizontalScrollBar()->setValue(left);
}

void Panel::Select(std::span<const LONG> rows) {
  QItemSelection selection;
  for (std::size_t first = 0, last = 0; first < rows.size(); first = ++last) {
    while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
    selection.select(model_.index(rows[first] - 1, 0),
                     model_.index(rows[last] - 1, model_.columnCount() - 1));
  }
  const QScopedValueRollback updating(updating_, true);
  table_.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<LONG> Panel::SelectedRows() const {
  std::vector<LONG> rows;
  for (const QItemSelectionRange& range : table_.selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row + 1);
  }
  return rows;
}

LONG Panel::SelectedCount() const {
  LONG count = 0;
  for (const QItemSelectionRange& range : table_.selectionModel()->selection()) count += range.height();
  return count;
}

ui::Point Panel::CursorPosition() const {
  const int bottom =
      std::clamp(table_.visualRect(table_.currentIndex()).bottom(), 0, table_.viewport()->height());
  const QPoint global = table_.viewport()->mapToGlobal(QPoint(kMenuOffset, bottom));
  return {global.x(), global.y()};
}

ui::Point Panel::CellPosition() const {
  const QRect cell = table_.visualRect(table_.currentIndex());
  const int left = std::clamp(cell.left(), 0, table_.viewport()->width());
  const int bottom = std::clamp(cell.bottom() + 1, 0, table_.viewport()->height());
  const QPoint global = table_.viewport()->mapToGlobal(QPoint(left, bottom));
  return {global.x(), global.y()};
}

void Panel::PinSearch(TextView text) {
  column_->removeWidget(&search_);
  column_->insertWidget(0, &search_);
  setFocusProxy(&search_);
  setTabOrder(&search_, &table_);
  search_.Pin(ui::ToQt(text));
}

}  // namespace

void View::Create(CBaseCnt& container) {
  com::Require(ui::HasWindows(), E_UNEXPECTED);
  container.Attach(new Panel(container));
}

View* View::Of(const CBaseCnt& container) { return dynamic_cast<Panel*>(container.widget()); }

}  // namespace grid
