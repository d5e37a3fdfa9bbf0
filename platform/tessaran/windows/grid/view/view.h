#pragma once

#include "platform/tessaran/windows/grid/base_cnt.h"

namespace grid {

// The widgets of a container, as the code without Qt sees them. The view reads what it shows from the
// container and its grid. Rows count from 1.
class View {
 public:
  // Makes the widgets and attaches them to the container.
  static void Create(CBaseCnt& container);
  // Null while the container has no window.
  static View* Of(const CBaseCnt& container);

  // Each runs `change`, which alters the grid's rows or columns in the way named.
  virtual void Reset(const std::function<void()>& change) = 0;
  virtual void InsertRow(LONG row, const std::function<void()>& change) = 0;
  virtual void RemoveRow(LONG row, const std::function<void()>& change) = 0;
  virtual void RepaintRows() = 0;
  // Shows the container's titles, custom filter and summary row.
  virtual void ShowState() = 0;
  virtual void ShowPreview(TextView html) = 0;

  // These do not report back. MoveCursor scrolls to the row and leaves the selection alone.
  virtual void MoveCursor(LONG row) = 0;
  virtual void Select(std::span<const LONG> rows) = 0;
  virtual std::vector<LONG> SelectedRows() const = 0;
  virtual LONG SelectedCount() const = 0;
  virtual LONG CurrentColumn() const = 0;
  // The column that the next MoveCursor puts the cursor in.
  virtual void SetCursorColumn(LONG column) = 0;
  // On the screen, under the current row.
  virtual ui::Point CursorPosition() const = 0;
  // On the screen, under the current cell at its left edge.
  virtual ui::Point CellPosition() const = 0;

  virtual void Focus() = 0;
  virtual void FitColumns() = 0;
  // Opens the search field or, with the field in use, goes to the next match.
  virtual void Find() = 0;
  virtual void PinSearch(TextView text) = 0;
  virtual bool CommitEdit() = 0;
  virtual void CancelEdit() = 0;

 protected:
  explicit View(CBaseCnt& container) : container_(container) {}
  virtual ~View() = default;

  // What the user did.
  void ReportCursor(LONG row) { container_.SetCurrentRowFromView(row); }
  void RunColumnsMenu(ui::Point position) { container_.RunMenu(container_.ColumnsMenu(), position); }

  CBaseCnt& container_;
};

}  // namespace grid
