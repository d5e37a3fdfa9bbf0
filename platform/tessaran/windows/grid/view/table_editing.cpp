// Typing into a cell. The rules are CEditGrid's; here the editor is kept open while they refuse its text.

#include <QtWidgets>

#include "platform/tessaran/windows/grid/edit_cnt.h"
#include "platform/tessaran/windows/grid/view/table.h"
#include "platform/ui/qt/bridge.h"

namespace grid {

QModelIndex Table::EditableCell(const QModelIndex& index) const {
  if (index.flags().testFlag(Qt::ItemIsEditable)) return index;
  for (int section = 0; section < model_.columnCount(); ++section) {
    const QModelIndex cell = index.siblingAtColumn(section);
    if (cell.flags().testFlag(Qt::ItemIsEditable)) return cell;
  }
  return {};
}

bool Table::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (indexWidget(edited_) && index != edited_) return false;
  edited_ = index;
  return QTableView::edit(index, trigger, event);
}

void Table::commitData(QWidget* editor) {
  if (storing_ || editor != indexWidget(edited_)) return;
  const QScopedValueRollback storing(storing_, true);
  const CString text = ui::FromQt(static_cast<QLineEdit*>(editor)->text());
  auto& editing = static_cast<CEditGrid&>(container_.GridByRef());
  refused_ = !editing.StoreCell(edited_.row() + 1, model_.ColumnOf(edited_.column()), text);
}

void Table::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (storing_) return;
  if (std::exchange(refused_, false)) {
    // After the click that was leading away from it.
    QTimer::singleShot(0, editor, [this, editor] {
      const QScopedValueRollback storing(storing_, true);
      setCurrentIndex(edited_);
      setState(EditingState);
      editor->setFocus();
    });
    return;
  }
  const QModelIndex cell = edited_;
  const bool current = cell == currentIndex();
  const bool entered = hint == QAbstractItemDelegate::SubmitModelCache && current;
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (const QModelIndex below = cell.siblingAtRow(cell.row() + 1); entered && below.isValid())
    setCurrentIndex(below);
  // Tab goes on to the next cell that can be typed into, as in a sheet, and Shift+Tab back.
  const bool tabbed =
      hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
  if (const QModelIndex next = NextEditableCell(cell, hint == QAbstractItemDelegate::EditNextItem);
      tabbed && current && next.isValid())
    setCurrentIndex(next);
}

QModelIndex Table::NextEditableCell(const QModelIndex& cell, bool forward) const {
  const int step = forward ? 1 : -1;
  const int last = model_.rowCount() * model_.columnCount();
  for (int at = cell.row() * model_.columnCount() + cell.column() + step; at >= 0 && at < last; at += step) {
    const QModelIndex next = model_.index(at / model_.columnCount(), at % model_.columnCount());
    if (next.flags().testFlag(Qt::ItemIsEditable) && !isColumnHidden(next.column())) return next;
  }
  return {};
}

bool Table::CommitEdit() {
  QWidget* editor = indexWidget(edited_);
  if (!editor) return true;
  commitData(editor);
  const bool stored = !refused_;
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return stored;
}

void Table::CancelEdit() {
  refused_ = false;
  if (QWidget* editor = indexWidget(edited_)) QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace grid
