#pragma once

#include <memory>
#include <optional>

#include "platform/ui/window.h"

// A table of cells whose rules live elsewhere: the window shows what its source says and hands every key,
// typed text and click to its input, which decides. So an editable grid keeps its logic free of the toolkit
// and can be driven without a screen. Rows and columns count from 0.
namespace cells {

struct Cell {
  CString text;
  // A check box in place of the text.
  std::optional<bool> check;
  bool right_aligned = false;
  bool bold = false;
  // As for a difference that should not be there.
  bool alarming = false;
  // Takes no typing: shown on the window's ground.
  bool read_only = false;
};

struct Position {
  int row = 0;
  int column = 0;

  bool operator==(const Position&) const = default;
};

class Source {
 public:
  virtual ~Source() = default;

  virtual int RowCount() const = 0;
  virtual int ColumnCount() const = 0;
  virtual CString Header(int column) const = 0;
  // In characters; 0 hides the column.
  virtual int Width(int column) const = 0;
  virtual Cell CellAt(int row, int column) const = 0;
  // The row under the others that stays in view, as for totals.
  virtual Cell Footer(int column) const = 0;
  virtual Position Current() const = 0;
  // The text being typed into the current cell, shown in place of its value.
  virtual std::optional<CString> Pending() const = 0;
};

class Input {
 public:
  virtual ~Input() = default;

  // Answers whether the key was used; one that was not goes on to the windows around.
  virtual bool OnKey(const ui::Key& key) = 0;
  // Characters that the keyboard typed, or that were pasted.
  virtual void OnText(TextView text) = 0;
  virtual void OnClick(Position cell) = 0;
};

}  // namespace cells

// The window of such a table, with its footer row. Tell it what changed, or it shows what it showed.
class CCellTable : public CWnd {
 public:
  CCellTable(cells::Source& source, cells::Input& input);
  ~CCellTable() override;

  // Creates the widget in the ui::Slot `slot_id` of `parent`.
  void Create(CWnd& parent, UINT slot_id);
  // Rows were added or removed, or many changed.
  void ShowRows();
  // Repaints the cells, the footer and the cursor, and brings the current cell into view.
  void ShowCells();
  // For a screen reader and for tests.
  void SetAccessibleName(TextView name);

  bool PreTranslateMessage(const ui::Key& key) override;
  void SetFocus() override;

 private:
  struct Widgets;
  bool HasWidgets() const;

  cells::Source& source_;
  cells::Input& input_;
  std::unique_ptr<Widgets> widgets_;
};
