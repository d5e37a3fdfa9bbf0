#pragma once

#include "platform/ui/window.h"

class QTableView;

namespace test {

// Reads and works a grid as the user would. Rows count from 1; a column is named by the text of its header or
// by its tip. Keys go to the focused control through Window::Press and Window::TypeKeys.
class Grid {
 public:
  // The first visible grid in or below `window`. Throws when there is none.
  explicit Grid(CWnd& window);

  int RowCount() const;
  std::vector<CString> Headers() const;
  CString Cell(int row, TextView column) const;
  std::vector<CString> Column(TextView column) const;
  // What the row under the rows shows, as for totals. Throws when the grid has none.
  CString Footer(TextView column) const;
  // The first row with this text; throws when there is none.
  int RowOf(TextView column, TextView text) const;
  // 0 without a current row.
  int CurrentRow() const;
  bool IsBold(int row) const;
  // In levels.
  int Indent(int row, TextView column) const;
  bool IsOnScreen(int row) const;
  int ColumnWidth(TextView column) const;
  // On the screen: the bottom left corner of the cell.
  ui::Point CellBottomLeft(int row, TextView column) const;
  // Whether the cell is too narrow to show its text whole.
  bool IsClipped(int row, TextView column) const;
  // What the widest cell of the column needs, each row measured in its own font and indentation.
  int WidestCellWidth(TextView column) const;
  // What the column's caption needs.
  int HeaderWidth(TextView column) const;
  // Whether the whole width of the column is in view, without scrolling.
  bool IsColumnInView(TextView column) const;
  // Whether each cell of the footer stands under its column, wherever the grid is scrolled to.
  bool FooterIsUnderItsColumns() const;
  // Where the vertical scroll bar's thumb is seen, from 0 at the top of its track to 1 at the bottom: the
  // middle of what is drawn darker than the rest of the track.
  double ScrollThumbSeenAt() const;
  // Scrolls by the scroll bar, to the top or to the bottom.
  void ScrollTo(bool bottom);
  bool IsEditing() const;
  // The row's own check box, which a list of choices has before its first column.
  bool IsChecked(int row) const;
  void ClickCheck(int row);

  enum class Click { kPlain, kCtrl, kShift };
  void ClickRow(int row, Click click = Click::kPlain);
  // Without a column, in the first one.
  void DoubleClick(int row, TextView column = {});
  void ClickHeader(TextView column);
  void DragColumnEdge(TextView column, int pixels);
  // Opens the cell's editor, replaces its text and presses Enter.
  void EditCell(int row, TextView column, TextView text);

 private:
  int Section(TextView column) const;

  QTableView* table_;
};

}  // namespace test
