#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "platform/tessaran/windows/grid/view/model.h"

class QTableView;

// How a grid looks: its cells, its header and its summary row.
namespace grid {

int RowHeight(const QFontMetrics& metrics);
// What a cell needs to show `text` whole, `indent` levels in.
int TextCellWidth(const QFontMetrics& metrics, int indent, const QString& text);
// The width of a cell that shows a mark in place of a text.
int MarkCellWidth();
// What a row's own check box adds to its first cell.
int RowCheckWidth();

// Paints cells and makes their editors. What is typed is stored by the table.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(const CBaseCnt& container, const Model& model) : container_(container), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A click on a row's own check box ticks it or clears it.
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  // Tells what a flag stands for and what a clipped text says.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  const CBaseCnt& container_;
  const Model& model_;
};

class Header : public QHeaderView {
 public:
  Header();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int section) const override;
  QSize sectionSizeFromContents(int section) const override;
};

// The totals, each under its column of `table`.
class SummaryRow : public QWidget {
 public:
  explicit SummaryRow(const QTableView& table);

  // One for each section; empty where nothing is summed.
  void SetTotals(QStringList totals);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QTableView& table_;
  QStringList totals_;
};

}  // namespace grid
