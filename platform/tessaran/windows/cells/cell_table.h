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
  // Goes to the next row whose cells contain `text`, from the current row or from the one after it, and
  // answers whether there was one.
  virtual bool OnFind(TextView text, bool from_next) = 0;
};

}  // namespace cells

// The window of such a table, with its footer row. Tell it what changed, or it shows what it showed.
//
// Of the commands of a grid's container it carries out finding (kCmdGridFind): a field over the table, in
// which typing finds and Enter or F7 goes on to the next; Esc goes back to the table.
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
  // Opens the field for finding, with what was looked for last.
  void ShowFind();

  bool PreTranslateMessage(const ui::Key& key) override;
  void SetFocus() override;

 private:
  struct Widgets;
  static QWidget* MakeFindBar(Widgets& widgets);
  bool HasWidgets() const;
  bool IsFinding() const;
  void Find(bool from_next);
  void CloseFind();

  cells::Source& source_;
  cells::Input& input_;
  std::unique_ptr<Widgets> widgets_;
};
