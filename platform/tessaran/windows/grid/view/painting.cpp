#include "platform/tessaran/windows/grid/view/painting.h"

#include <QtWidgets>

#include "platform/tessaran/windows/grid/edit_cnt.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"

namespace grid {
namespace {

constexpr int kPadding = 8;
constexpr int kIndentStep = 16;
constexpr int kMarkSize = 16;
constexpr int kSortMarkWidth = 12;
constexpr QColor kSelected(0xCF, 0xE2, 0xF8);
constexpr QColor kSelectedInactive(0xE1, 0xE8, 0xF1);
constexpr QColor kRowLine(0xEE, 0xF0, 0xF3);
constexpr QColor kHeaderGround(0xF5, 0xF7, 0xFA);

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

QFont CellFont(const QStyleOptionViewItem& option, const QModelIndex& index) {
  return index.data(Qt::FontRole).isValid() ? Bold(option.font) : option.font;
}

int Indent(const QModelIndex& index) { return kIndentStep * index.data(Model::kIndentRole).toInt(); }

QString CellText(const QModelIndex& index) { return index.data().toString().replace(u'\n', u' '); }

QColor ColorOr(const QVariant& color, QColor fallback) {
  return color.isValid() ? color.value<QColor>() : fallback;
}

void FillBottomLine(QPainter& painter, const QRect& rect, QColor color) {
  painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, color);
}

void DrawText(QPainter& painter, const QRect& rect, int alignment, const QString& text) {
  painter.drawText(rect, alignment | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

// The marks are drawn on a square of kMarkSize in the middle of the cell.
void EnterMark(QPainter& painter, const QRect& cell) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(cell.left() + (cell.width() - kMarkSize) / 2,
                    cell.top() + (cell.height() - kMarkSize) / 2);
}

QPen Stroke(QColor color, qreal width) { return {color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin}; }

void DrawCheck(QPainter& painter, const QRect& cell) {
  EnterMark(painter, cell);
  painter.setPen(Stroke(ui::color::kAccent, 1.8));
  painter.drawPolyline(QPolygonF({{3.5, 8.5}, {6.5, 11.5}, {12.5, 4.5}}));
}

// A row's own check box, at the left of its first cell; the rest of the cell is left for the text.
QRect RowCheckBox(const QRect& cell) {
  return {cell.left() + kPadding, cell.top() + (cell.height() - kMarkSize) / 2, kMarkSize, kMarkSize};
}

void DrawRowCheck(QPainter& painter, const QRect& cell, bool checked, bool enabled) {
  painter.save();
  const QRect box = RowCheckBox(cell);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Stroke(enabled ? ui::color::kMutedText : ui::color::kDisabled, 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  painter.restore();
  if (checked) {
    painter.save();
    DrawCheck(painter, box);
    painter.restore();
  }
}

void DrawFlag(QPainter& painter, const QRect& cell, QColor color) {
  EnterMark(painter, cell);
  painter.setPen(Stroke(color, 1.4));
  painter.setBrush(color);
  painter.drawLine(QLineF(3.5, 2.5, 3.5, 14));
  painter.drawPolygon(QPolygonF({{3.5, 2.5}, {13, 2.5}, {10.5, 5.75}, {13, 9}, {3.5, 9}}));
}

void DrawSortMark(QPainter& painter, const QRect& room, Qt::SortOrder order) {
  EnterMark(painter, room);
  const qreal tip = order == Qt::AscendingOrder ? -2 : 2;
  painter.setPen(Stroke(ui::color::kAccent, 1.5));
  painter.drawPolyline(QPolygonF({{4.5, 8 - tip}, {8, 8 + tip}, {11.5, 8 - tip}}));
}

// The current row has a frame while the keyboard is in the grid, and so has its cell if that can be typed
// into.
void DrawCursor(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  if (!view || !view->hasFocus() || view->currentIndex().row() != index.row()) return;
  const QRect& rect = option.rect;
  painter.fillRect(rect.left(), rect.top(), rect.width(), 1, ui::color::kAccent);
  FillBottomLine(painter, rect, ui::color::kAccent);
  if (view->currentIndex() != index || !index.flags().testFlag(Qt::ItemIsEditable)) return;
  painter.fillRect(rect.left(), rect.top(), 1, rect.height(), ui::color::kAccent);
  painter.fillRect(rect.right(), rect.top(), 1, rect.height(), ui::color::kAccent);
}

}  // namespace

int RowHeight(const QFontMetrics& metrics) { return std::max(metrics.height(), kMarkSize) + 8; }

int TextCellWidth(const QFontMetrics& metrics, int indent, const QString& text) {
  return kIndentStep * indent + metrics.horizontalAdvance(text) + 1 + 2 * kPadding;
}

int MarkCellWidth() { return kMarkSize + 2 * kPadding; }

int RowCheckWidth() { return kMarkSize + kPadding / 2; }

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  painter->save();
  QColor ground = ColorOr(index.data(Qt::BackgroundRole), Qt::white);
  if (option.state.testFlag(QStyle::State_Selected)) {
    ground = container_.HasFocus() ? kSelected : kSelectedInactive;
  }
  painter->fillRect(option.rect, ground);
  FillBottomLine(*painter, option.rect, kRowLine);
  DrawCursor(*painter, option, index);

  QStyleOptionViewItem text_option = option;
  if (index.flags().testFlag(Qt::ItemIsUserCheckable)) {
    DrawRowCheck(*painter, option.rect, index.data(Qt::CheckStateRole).toInt() == Qt::Checked,
                 option.state.testFlag(QStyle::State_Enabled));
    text_option.rect.setLeft(option.rect.left() + RowCheckWidth());
  }
  const CellFormat::Kind kind = model_.FormatOf(index.column()).kind();
  if (kind == CellFormat::Kind::kCheck) {
    if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked) DrawCheck(*painter, option.rect);
  } else if (kind == CellFormat::Kind::kFlag) {
    if (const QVariant color = index.data(Qt::DecorationRole); color.isValid()) {
      DrawFlag(*painter, option.rect, color.value<QColor>());
    }
  } else {
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    painter->setFont(CellFont(option, index));
    painter->setPen(enabled ? ColorOr(index.data(Qt::ForegroundRole), ui::color::kText)
                            : ui::color::kDisabled);
    DrawText(*painter, text_option.rect.adjusted(kPadding + Indent(index), 0, -kPadding, 0),
             index.data(Qt::TextAlignmentRole).toInt(), CellText(index));
  }
  painter->restore();
}

bool CellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  if (!index.flags().testFlag(Qt::ItemIsUserCheckable))
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  // The press makes the row current, as anywhere else in it.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* click = static_cast<QMouseEvent*>(event);
  if (click->button() != Qt::LeftButton || !RowCheckBox(option.rect).contains(click->position().toPoint()))
    return false;
  const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const CellFormat::Kind kind = model_.FormatOf(index.column()).kind();
  const bool mark = kind == CellFormat::Kind::kCheck || kind == CellFormat::Kind::kFlag;
  const QFontMetrics metrics(CellFont(option, index));
  const int indent = index.data(Model::kIndentRole).toInt();
  const int box = index.flags().testFlag(Qt::ItemIsUserCheckable) ? RowCheckWidth() : 0;
  return {box + (mark ? MarkCellWidth() : TextCellWidth(metrics, indent, CellText(index))),
          RowHeight(metrics)};
}

bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid()) return false;
  const bool hidden =
      index.data(Qt::DecorationRole).isValid() || sizeHint(option, index).width() > option.rect.width();
  const QString tip =
      hidden ? Qt::convertFromPlainText(index.data().toString(), Qt::WhiteSpaceNormal) : QString();
  QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
  return true;
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
  auto& editing = static_cast<CEditGrid&>(container_.GridByRef());
  const LONG column = model_.ColumnOf(index.column());
  LONG limit = 0;
  bool allowed = false;
  ui::RunShowingErrors(&editing.GetContainer(), [&] {
    limit = editing.GetMaxLength(column);
    allowed = editing.OnStartEditing(index.row() + 1, column);
  });
  if (!allowed) return nullptr;

  auto* editor = new QLineEdit(parent);
  editor->setMaxLength(limit > 0 ? limit : std::numeric_limits<int>::max());
  editor->setAlignment(Qt::Alignment::fromInt(index.data(Qt::TextAlignmentRole).toInt()));
  editor->setStyleSheet(QString("QLineEdit { border: 1px solid %1; border-radius: 0; background: white; "
                                "min-height: 0; padding: 0 5px 0 %2px; }")
                            .arg(ui::color::kAccent.name())
                            .arg(5 + Indent(index)));
  return editor;
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

// Leaving the window, or closing it, is not leaving the cell.
bool CellDelegate::eventFilter(QObject* editor, QEvent* event) {
  const bool deactivated = event->type() == QEvent::FocusOut &&
                           static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
  return !deactivated && QStyledItemDelegate::eventFilter(editor, event);
}

Header::Header() : QHeaderView(Qt::Horizontal) {
  setSectionsClickable(true);
  setSortIndicatorShown(true);
  setMinimumSectionSize(kMarkSize + kPadding);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

void Header::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  QPainter painter(viewport());
  const QRect rest = viewport()->rect().adjusted(length() - offset(), 0, 0, 0);
  if (rest.width() <= 0) return;
  painter.fillRect(rest, kHeaderGround);
  FillBottomLine(painter, rest, ui::color::kLine);
}

void Header::paintSection(QPainter* painter, const QRect& rect, int section) const {
  painter->save();
  painter->fillRect(rect, kHeaderGround);
  FillBottomLine(*painter, rect, ui::color::kLine);
  painter->fillRect(rect.right(), rect.top() + 5, 1, rect.height() - 10, ui::color::kLine);

  const bool sorted = section == sortIndicatorSection();
  const QRect room = rect.adjusted(kPadding, 0, sorted ? -kSortMarkWidth - kPadding / 2 : -kPadding, 0);
  painter->setFont(Bold(font()));
  painter->setPen(sorted ? ui::color::kText : ui::color::kMutedText);
  DrawText(*painter, room, model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
           model()->headerData(section, Qt::Horizontal).toString());
  if (sorted)
    DrawSortMark(*painter, QRect(room.right() + 2, rect.top(), kSortMarkWidth, rect.height()),
                 sortIndicatorOrder());
  painter->restore();
}

QSize Header::sectionSizeFromContents(int section) const {
  const QFontMetrics metrics(Bold(font()));
  const int text = metrics.horizontalAdvance(model()->headerData(section, Qt::Horizontal).toString()) + 1;
  return {text + kPadding + kSortMarkWidth + kPadding / 2, RowHeight(metrics) + 4};
}

SummaryRow::SummaryRow(const QTableView& table) : table_(table) {
  setFixedHeight(RowHeight(fontMetrics()) + 2);
  connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
  connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

void SummaryRow::SetTotals(QStringList totals) {
  totals_ = std::move(totals);
  setAccessibleName(QString("Razem: %1").arg(totals_.join(u' ').trimmed()));
  update();
}

void SummaryRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kHeaderGround);
  painter.fillRect(0, 0, width(), 1, ui::color::kLine);
  painter.setFont(Bold(font()));
  painter.setPen(ui::color::kText);
  for (int section = 0; section < totals_.size(); ++section) {
    const QRect cell(table_.columnViewportPosition(section) + kPadding, 0,
                     table_.columnWidth(section) - 2 * kPadding, height());
    if (!totals_[section].isEmpty()) {
      DrawText(painter, cell, Qt::AlignRight | Qt::AlignVCenter, totals_[section]);
    } else if (section == 0) {
      DrawText(painter, cell, Qt::AlignLeft | Qt::AlignVCenter, "Razem");
    }
  }
}

}  // namespace grid
