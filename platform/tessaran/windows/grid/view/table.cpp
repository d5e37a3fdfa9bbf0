#include "platform/tessaran/windows/grid/view/table.h"

#include <QtWidgets>
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/tessaran/windows/grid/edit_cnt.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"

namespace grid {
namespace {

constexpr int kWidthUnitsInCharacter = 4;
constexpr QSize kPreferredSize(520, 260);

// A digit as 0, and a line break as the blank that a cell shows.
wchar_t PatternCharacter(wchar_t character) {
  if (character >= L'0' && character <= L'9') return L'0';
  return character == L'\n' ? L' ' : character;
}

bool HasPattern(TextView text, TextView pattern) {
  return std::ranges::equal(text, pattern, {}, PatternCharacter);
}

QChar WidestDigit(const QFontMetrics& metrics) {
  QChar widest = u'0';
  for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
  }
  return widest;
}

// The rows of each pattern that a column's cells show, and, where the rows' style is to read them, the cells.
struct ColumnPatterns {
  std::unordered_map<CString, std::vector<int>> rows;
  std::vector<std::optional<Variant>> values;
};

ColumnPatterns ReadPatterns(const CBaseGrid& grid, LONG column, int row_count, bool keep_values) {
  const CellFormat& format = grid.GetCellFormat(column);
  ColumnPatterns read;
  // Neighbours mostly share their pattern, which is seen without copying a text.
  std::vector<int>* previous_rows = nullptr;
  CString previous;
  const auto add = [&](int row, TextView text) {
    if (previous_rows && HasPattern(text, previous)) return previous_rows->push_back(row);
    CString pattern(text.size(), L' ');
    std::ranges::transform(text, pattern.begin(), PatternCharacter);
    previous_rows = &read.rows[pattern];
    previous_rows->push_back(row);
    previous = std::move(pattern);
  };
  const bool as_is = format.ShowsTextAsIs();
  if (keep_values) read.values.reserve(row_count);
  for (int row = 0; row < row_count; ++row) {
    // Made in place, as assigning a text to a variant costs as much as reading it. A cell that cannot be read
    // shows nothing.
    std::optional<Variant> value;
    CString formatted;
    com::Ignore(com::Guarded([&] {
      value.emplace(grid.GetCellValue(row + 1, column));
      if (!as_is || value->vt() != VT_BSTR) formatted = format.Text(*value);
    }));
    // A text is seen where the variant holds it, as no CString of it is needed.
    if (value && as_is && value->vt() == VT_BSTR) {
      value->ViewText([&](TextView text) { add(row, text); });
    } else {
      add(row, formatted);
    }
    if (keep_values) read.values.push_back(std::move(value));
  }
  return read;
}

}  // namespace

Table::Table(CBaseCnt& container, Model& model)
    : container_(container), model_(model), delegate_(container, model) {
  setHorizontalHeader(new Header);
  setModel(&model);
  setItemDelegate(&delegate_);
  setFrameShape(NoFrame);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setHorizontalScrollMode(ScrollPerPixel);
  setSelectionBehavior(SelectRows);
  setSelectionMode(container.GetConfig().list.multi_select ? ExtendedSelection : SingleSelection);
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(RowHeight(fontMetrics()));
  horizontalHeader()->setResizeContentsPrecision(0);

  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int width) {
    if (sizing_ || model_.ColumnOf(section) == kNoColumn) return;
    LayoutOf(section).width = width;
    // Stretching a column to the left of it would move the edge that is being dragged.
    Stretch(section);
  });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const UINT command = kCmdGridSortColumn + model_.ColumnOf(section);
    ui::RunShowingErrors(&container_, [&] {
      if (CommitEdit()) container_.SendCommand(command);
    });
    ApplyLayout();
  });
}

QSize Table::sizeHint() const { return kPreferredSize; }

GridLayout::Column& Table::LayoutOf(int section) const {
  return container_.GetConfig().layout.columns.at(model_.ColumnOf(section));
}

int Table::DefaultWidth(int section) const {
  const int described =
      model_.InfoOf(section).width * fontMetrics().horizontalAdvance(u'0') / kWidthUnitsInCharacter;
  // A clipped date is of no use, and its width is known.
  const CellFormat& format = model_.FormatOf(section);
  const int date = format.IsDate()
                       ? fontMetrics().horizontalAdvance(ui::ToQt(format.Text(base::DateTime()) + L"0000"))
                       : 0;
  const bool fits = model_.InfoOf(section).fit && !model_.InfoOf(section).deferred;
  if (fits && !widest_.contains(section)) widest_[section] = WidestCell(section, described);
  const int wanted = fits ? std::min(described, widest_.at(section)) : described;
  return std::max({wanted, date, horizontalHeader()->sectionSizeHint(section)});
}

// Laying out every cell would cost a long list more than reading it. Texts that differ only in their digits
// are as wide once each digit is the widest one, and the rows of such a pattern are taken to be indented as
// its first row is. A pattern is as wide as in its first row's weight, or as in the other weight if any of
// its rows has that one. Only where the other weight would widen the column beyond what is known, widest
// first, are the pattern's further rows asked their style, until one has that weight; a list whose longest
// texts stand on regular rows has its style asked of all those rows.
int Table::WidestCell(int section, int enough) const {
  const CellFormat::Kind kind = model_.FormatOf(section).kind();
  if (kind == CellFormat::Kind::kCheck || kind == CellFormat::Kind::kFlag) return MarkCellWidth();
  const CBaseGrid& grid = container_.GridByRef();
  const LONG column = model_.ColumnOf(section);
  // Kept for the rows' style, which mostly reads the column that it fits too, as the chart's does.
  const bool styled = static_cast<bool>(container_.GetConfig().list.row_style);
  const ColumnPatterns read = ReadPatterns(grid, column, model_.rowCount(), styled);
  const auto& patterns = read.rows;

  const CBaseGrid::RowStyles styles(grid, column, read.values);
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics regular_metrics(font());
  const QFontMetrics bold_metrics(bold);
  const QChar regular_digit = WidestDigit(regular_metrics);
  const QChar bold_digit = WidestDigit(bold_metrics);
  // The patterns that the weight that their first row lacks would make wider.
  struct Heavier {
    int width;
    bool bold;
    const std::vector<int>* rows;
  };
  std::vector<Heavier> heavier;
  int widest = 0;
  for (const auto& [pattern, rows] : patterns) {
    const int indent = model_.index(rows.front(), section).data(Model::kIndentRole).toInt();
    const QString text = ui::ToQt(pattern);
    const int regular = TextCellWidth(regular_metrics, indent, QString(text).replace(u'0', regular_digit));
    const int heavy = TextCellWidth(bold_metrics, indent, QString(text).replace(u'0', bold_digit));
    const bool first_bold = model_.IsBold(rows.front(), styles);
    const int own = first_bold ? heavy : regular;
    const int other = first_bold ? regular : heavy;
    widest = std::max(widest, own);
    if (other > own && rows.size() > 1) heavier.push_back({other, !first_bold, &rows});
  }
  std::ranges::sort(heavier, std::ranges::greater(), &Heavier::width);
  for (const Heavier& pattern : heavier) {
    if (pattern.width <= widest || widest >= enough) break;
    const auto has_weight = [&](int row) { return model_.IsBold(row, styles) == pattern.bold; };
    if (std::any_of(pattern.rows->begin() + 1, pattern.rows->end(), has_weight)) widest = pattern.width;
  }
  // A row's own check box stands before the text.
  const bool boxed =
      model_.rowCount() > 0 && model_.index(0, section).flags().testFlag(Qt::ItemIsUserCheckable);
  return widest + (boxed ? RowCheckWidth() : 0);
}

void Table::Relayout(const std::function<void()>& reset) {
  const QScopedValueRollback sizing(sizing_, true);
  reset();
  widest_.clear();
  ApplyLayout();
  updateGeometries();
}

void Table::ApplyLayout() {
  const QScopedValueRollback sizing(sizing_, true);
  for (int section = 0; section < model_.columnCount(); ++section) {
    const int chosen = LayoutOf(section).width;
    setColumnWidth(section, chosen > 0 ? chosen : DefaultWidth(section));
  }
  Stretch();
  const GridLayout& layout = container_.GetConfig().layout;
  horizontalHeader()->setSortIndicator(model_.SectionOf(layout.sort_column),
                                       layout.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Table::Stretch(int first) {
  const QScopedValueRollback sizing(sizing_, true);
  for (int section = first; section < model_.columnCount(); ++section) {
    if (!model_.InfoOf(section).stretch || LayoutOf(section).width > 0) continue;
    const int others = horizontalHeader()->length() - columnWidth(section);
    setColumnWidth(section, std::max(DefaultWidth(section), viewport()->width() - others));
    return;
  }
}

void Table::FitColumns() {
  for (int section = 0; section < model_.columnCount(); ++section) {
    const int fitted = std::max(sizeHintForColumn(section), horizontalHeader()->sectionSizeHint(section));
    LayoutOf(section).width = model_.InfoOf(section).stretch ? 0 : fitted;
  }
  ApplyLayout();
}

void Table::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  Stretch();
}

void Table::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (model_.rowCount() > 0) return;
  QPainter painter(viewport());
  painter.setPen(ui::color::kMutedText);
  painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                   ui::ToQt(container_.GetConfig().list.empty_text));
}

// The frame of the current row and the colour of the selection reach beyond the cell that Qt would repaint.

void Table::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
  if (on_focused) on_focused();
}

void Table::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

void Table::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  viewport()->update();
}

QModelIndex Table::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action != MoveHome && action != MoveEnd) return QTableView::moveCursor(action, modifiers);
  return model_.index(action == MoveHome ? 0 : model_.rowCount() - 1, std::max(currentIndex().column(), 0));
}

// With Ctrl the toolkit would move the cursor and leave the selection behind, so that a command would act on
// a row other than the one that the cursor shows.
QItemSelectionModel::SelectionFlags Table::selectionCommand(const QModelIndex& index,
                                                            const QEvent* event) const {
  static constexpr int kMoves[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,
                                   Qt::Key_Home, Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
  if (event && event->type() == QEvent::KeyPress) {
    const auto& press = static_cast<const QKeyEvent&>(*event);
    if (press.modifiers() == Qt::ControlModifier &&
        std::ranges::find(kMoves, press.key()) != std::end(kMoves))
      return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  }
  return QTableView::selectionCommand(index, event);
}

void Table::keyboardSearch(const QString& text) {
  if (on_typed && !text.isEmpty() && text.front().isPrint() && !text.front().isSpace()) on_typed(text);
}

bool Table::LookUpCell(const QModelIndex& index) {
  auto* editing = dynamic_cast<CEditGrid*>(&container_.GridByRef());
  if (!editing || !index.isValid() || index.flags().testFlag(Qt::ItemIsEditable)) return false;
  bool took = false;
  ui::RunShowingErrors(
      &container_, [&] { took = editing->OnLookUpCell(index.row() + 1, model_.ColumnOf(index.column())); });
  return took;
}

void Table::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && LookUpCell(currentIndex()))
    return;
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const auto* editing = dynamic_cast<const CEditGrid*>(&container_.GridByRef());
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && state() != EditingState &&
      editing && editing->EntersCells() && EditableCell(currentIndex()).isValid()) {
    setCurrentIndex(EditableCell(currentIndex()));
    edit(currentIndex(), EditKeyPressed, event);
    return;
  }
  if (event->key() == Qt::Key_F2 && EditableCell(currentIndex()).isValid())
    setCurrentIndex(EditableCell(currentIndex()));
  QTableView::keyPressEvent(event);
}

void Table::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !index.isValid() || index.flags().testFlag(Qt::ItemIsEditable)) {
    return QTableView::mouseDoubleClickEvent(event);
  }
  setCurrentIndex(index);
  if (LookUpCell(index)) return;
  const bool on_flag = index.data(Qt::DecorationRole).isValid();
  ui::RunShowingErrors(&container_, [&] {
    on_flag ? container_.SendCommand(kCmdGridFlagComment) : container_.RunDefaultCommand();
  });
}

}  // namespace grid
