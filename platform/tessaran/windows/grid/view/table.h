#pragma once

#include <QTableView>

#include "platform/tessaran/windows/grid/view/painting.h"

namespace grid {

// The table of a container: the widths of its columns, its mouse and keys, and its cell editor.
class Table : public QTableView {
 public:
  Table(CBaseCnt& container, Model& model);

  // The user typed where there is nothing to edit.
  std::function<void(const QString&)> on_typed;
  std::function<void()> on_focused;

  // Runs `reset`, which resets the model, and takes the widths and the sort mark from the container's layout.
  void Relayout(const std::function<void()>& reset);
  // To what the rows on the screen hold.
  void FitColumns();
  // The cell itself if it can be typed into, else the first such cell of its row, else none.
  QModelIndex EditableCell(const QModelIndex& index) const;
  // The cell after `cell` that can be typed into, row by row, or the one before it; none at the end.
  QModelIndex NextEditableCell(const QModelIndex& cell, bool forward) const;
  bool CommitEdit();
  void CancelEdit();

  void keyboardSearch(const QString& text) override;
  QSize sizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // Lets an editable grid choose the value of a cell that cannot be typed into. True when it did.
  bool LookUpCell(const QModelIndex& index);
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  GridLayout::Column& LayoutOf(int section) const;
  int DefaultWidth(int section) const;
  // What measuring each cell of the section would find as the widest, or, where that is more than `enough`,
  // a width of at least `enough`.
  int WidestCell(int section, int enough) const;
  void ApplyLayout();
  // Lets the stretching column take the free room, unless it stands before the section `first`.
  void Stretch(int first = 0);

  CBaseCnt& container_;
  Model& model_;
  CellDelegate delegate_;
  // By section, for the columns that fit their cells, since the rows were last read.
  mutable std::map<int, int> widest_;
  // The program is setting the widths, not the user.
  bool sizing_ = false;
  QPersistentModelIndex edited_;
  // A hook may show a message, which takes the focus from the editor and so asks to store it again.
  bool storing_ = false;
  bool refused_ = false;
};

}  // namespace grid
