#include "tests/support/ui/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <map>

#include "platform/base/encoding.h"
#include "platform/ui/qt/bridge.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

QTableView* FindTable(const CWnd& window) {
  ProcessEvents();
  for (QTableView* table :
       window.widget() ? window.widget()->findChildren<QTableView*>() : QList<QTableView*>()) {
    if (table->isVisible()) return table;
  }
  throw std::runtime_error("the window shows no grid");
}

QModelIndex CellAt(const QTableView& table, int row, int section) {
  const QModelIndex index = table.model()->index(row - 1, section);
  if (!index.isValid()) throw std::runtime_error("the grid has no row " + std::to_string(row));
  return index;
}

// As the table's delegate measures the cell, in the row's own font.
int NeededWidth(const QTableView& table, int row, int section) {
  QStyleOptionViewItem option;
  option.initFrom(&table);
  option.font = table.font();
  return table.itemDelegate()->sizeHint(option, CellAt(table, row, section)).width();
}

QPoint Reveal(QTableView& table, int row, int section) {
  const QModelIndex index = CellAt(table, row, section);
  table.scrollTo(index);
  return table.visualRect(index).center();
}

}  // namespace

Grid::Grid(CWnd& window) : table_(FindTable(window)) {}

int Grid::Section(TextView column) const {
  if (column.empty()) return 0;
  for (const int role : {Qt::DisplayRole, Qt::ToolTipRole}) {
    for (int section = 0; section < table_->model()->columnCount(); ++section) {
      if (table_->model()->headerData(section, Qt::Horizontal, role) == ui::ToQt(column)) return section;
    }
  }
  throw std::runtime_error("the grid shows no column " + base::ToUtf8(column));
}

int Grid::RowCount() const { return table_->model()->rowCount(); }

std::vector<CString> Grid::Headers() const {
  std::vector<CString> headers;
  for (int section = 0; section < table_->model()->columnCount(); ++section) {
    headers.push_back(ui::FromQt(table_->model()->headerData(section, Qt::Horizontal).toString()));
  }
  return headers;
}

CString Grid::Cell(int row, TextView column) const {
  return ui::FromQt(CellAt(*table_, row, Section(column)).data().toString());
}

CString Grid::Footer(TextView column) const {
  const auto* footer = table_->parentWidget()->findChild<QTableView*>("footer");
  if (!footer) throw std::runtime_error("the grid has no footer");
  return ui::FromQt(CellAt(*footer, 1, Section(column)).data().toString());
}

std::vector<CString> Grid::Column(TextView column) const {
  std::vector<CString> cells;
  for (int row = 1; row <= RowCount(); ++row) cells.push_back(Cell(row, column));
  return cells;
}

int Grid::RowOf(TextView column, TextView text) const {
  for (int row = 1; row <= RowCount(); ++row) {
    if (Cell(row, column) == text) return row;
  }
  throw std::runtime_error("the grid has no row with " + base::ToUtf8(text));
}

int Grid::CurrentRow() const { return table_->currentIndex().row() + 1; }

bool Grid::IsBold(int row) const { return CellAt(*table_, row, 0).data(Qt::FontRole).value<QFont>().bold(); }

int Grid::Indent(int row, TextView column) const {
  return CellAt(*table_, row, Section(column)).data(Qt::UserRole).toInt();
}

bool Grid::IsOnScreen(int row) const {
  const QRect cell = table_->visualRect(CellAt(*table_, row, 0));
  return cell.top() >= 0 && cell.bottom() < table_->viewport()->height();
}

int Grid::ColumnWidth(TextView column) const { return table_->columnWidth(Section(column)); }

bool Grid::IsClipped(int row, TextView column) const {
  return NeededWidth(*table_, row, Section(column)) > table_->columnWidth(Section(column));
}

int Grid::WidestCellWidth(TextView column) const {
  int widest = 0;
  for (int row = 1; row <= RowCount(); ++row)
    widest = std::max(widest, NeededWidth(*table_, row, Section(column)));
  return widest;
}

int Grid::HeaderWidth(TextView column) const {
  return table_->horizontalHeader()->sectionSizeHint(Section(column));
}

bool Grid::IsColumnInView(TextView column) const {
  const int section = Section(column);
  const int left = table_->columnViewportPosition(section);
  return left >= 0 && left + table_->columnWidth(section) <= table_->viewport()->width();
}

bool Grid::FooterIsUnderItsColumns() const {
  const auto* footer = table_->parentWidget()->findChild<QTableView*>("footer");
  if (!footer) throw std::runtime_error("the grid has no footer");
  for (int section = 0; section < table_->model()->columnCount(); ++section) {
    if (table_->isColumnHidden(section)) continue;
    if (footer->viewport()->mapTo(table_->window(), QPoint(footer->columnViewportPosition(section), 0)).x() !=
            table_->viewport()
                ->mapTo(table_->window(), QPoint(table_->columnViewportPosition(section), 0))
                .x() ||
        footer->columnWidth(section) != table_->columnWidth(section)) {
      return false;
    }
  }
  return true;
}

double Grid::ScrollThumbSeenAt() const {
  QScrollBar& bar = *table_->verticalScrollBar();
  if (!bar.isVisible()) throw std::runtime_error("the grid has no scroll bar");
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.value();
  option.pageStep = bar.pageStep();
  option.subControls = QStyle::SC_All;
  const QRect track =
      bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
  const QImage image = bar.grab().toImage();
  // The lightness of each line across the track, in steps that a gradient or an edge hardly crosses.
  constexpr int kStep = 8;
  std::vector<int> shades;
  std::map<int, int> lines_of_shade;
  for (int y = track.top(); y <= track.bottom(); ++y) {
    int sum = 0;
    for (int x = track.left(); x <= track.right(); ++x) sum += QColor(image.pixel(x, y)).lightness();
    shades.push_back(sum / track.width() / kStep);
    ++lines_of_shade[shades.back()];
  }
  // The track shows two shades, of the thumb and of the ground around it.
  std::vector<std::pair<int, int>> by_count(lines_of_shade.begin(), lines_of_shade.end());
  std::ranges::sort(by_count, std::greater(), &std::pair<int, int>::second);
  if (by_count.size() < 2) throw std::runtime_error("the scroll bar shows no thumb");
  const int darker = std::min(by_count[0].first, by_count[1].first);
  double lines = 0;
  double sum = 0;
  for (std::size_t y = 0; y < shades.size(); ++y) {
    if (shades[y] != darker) continue;
    lines += 1;
    sum += static_cast<double>(y);
  }
  return sum / lines / static_cast<double>(shades.size() - 1);
}

void Grid::ScrollTo(bool bottom) {
  QScrollBar& bar = *table_->verticalScrollBar();
  bar.setValue(bottom ? bar.maximum() : bar.minimum());
  ProcessEvents();
}

bool Grid::IsEditing() const { return table_->indexWidget(table_->currentIndex()) != nullptr; }

bool Grid::IsChecked(int row) const {
  const QModelIndex cell = CellAt(*table_, row, 0);
  if (!cell.flags().testFlag(Qt::ItemIsUserCheckable)) throw std::runtime_error("the rows have no check box");
  return cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void Grid::ClickCheck(int row) {
  IsChecked(row);
  const QPoint center = Reveal(*table_, row, 0);
  // The box stands at the left of the first cell, a little in from its edge.
  const QRect cell = table_->visualRect(CellAt(*table_, row, 0));
  table_->setFocus();
  QTest::mouseClick(table_->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 14, center.y()));
  ProcessEvents();
}

void Grid::ClickRow(int row, Click click) {
  const Qt::KeyboardModifier modifier = click == Click::kCtrl    ? Qt::ControlModifier
                                        : click == Click::kShift ? Qt::ShiftModifier
                                                                 : Qt::NoModifier;
  table_->setFocus();
  QTest::mouseClick(table_->viewport(), Qt::LeftButton, modifier, Reveal(*table_, row, 0));
  ProcessEvents();
}

void Grid::DoubleClick(int row, TextView column) {
  const QPoint point = Reveal(*table_, row, Section(column));
  table_->setFocus();
  QTest::mouseClick(table_->viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(table_->viewport(), Qt::LeftButton, {}, point);
  ProcessEvents();
}

void Grid::ClickHeader(TextView column) {
  const int section = Section(column);
  if (RowCount() > 0) Reveal(*table_, std::max(CurrentRow(), 1), section);
  const QPoint point(table_->columnViewportPosition(section) + table_->columnWidth(section) / 2, 5);
  QTest::mouseClick(table_->horizontalHeader()->viewport(), Qt::LeftButton, {}, point);
  ProcessEvents();
}

void Grid::DragColumnEdge(TextView column, int pixels) {
  QWidget* header = table_->horizontalHeader()->viewport();
  const int section = Section(column);
  const QPoint from(table_->columnViewportPosition(section) + table_->columnWidth(section) - 1, 5);
  const QPoint to = from + QPoint(pixels, 0);
  QTest::mousePress(header, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, to, header->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(header, &move);
  QTest::mouseRelease(header, Qt::LeftButton, {}, to);
  ProcessEvents();
}

ui::Point Grid::CellBottomLeft(int row, TextView column) const {
  const QRect cell = table_->visualRect(CellAt(*table_, row, Section(column)));
  const QPoint global = table_->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
  return {global.x(), global.y()};
}

void Grid::EditCell(int row, TextView column, TextView text) {
  DoubleClick(row, column);
  auto* editor = qobject_cast<QLineEdit*>(table_->indexWidget(CellAt(*table_, row, Section(column))));
  if (!editor) throw std::runtime_error("the cell cannot be edited");
  editor->selectAll();
  editor->insert(ui::ToQt(text));
  QTest::keyClick(editor, Qt::Key_Return);
  ProcessEvents();
}

}  // namespace test
