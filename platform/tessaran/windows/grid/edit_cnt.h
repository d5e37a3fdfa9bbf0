#pragma once

#include "platform/tessaran/windows/grid/base_cnt.h"

// The rules of typing into the cells of a supplied recordset. The hooks may show messages. `column` is an
// index of the column table.
class CEditGrid : public CBaseGrid {
 public:
  // Whether the column is editable and the container is not read-only.
  bool CanEditColumn(LONG column) const;
  // The most characters that the column takes; 0 for no limit.
  LONG GetMaxLength(LONG column) const;
  // Asked before the editor opens.
  virtual bool OnStartEditing(LONG /*row*/, LONG column) { return CanEditColumn(column); }
  // F2 or a double click in a cell that cannot be typed into, such as one that names a record of a look-up:
  // the grid may let the user choose its value in a window of its own. Answers whether it took the key.
  virtual bool OnLookUpCell(LONG /*row*/, LONG /*column*/) { return false; }
  // Stores typed text. A refusal is shown and answers false; the editor then stays open with the text.
  bool StoreCell(LONG row, LONG column, TextView text);
  // Whether Enter on a cell begins to type into it, as F2 does. Otherwise it goes on to the dialog, whose
  // default button it presses.
  virtual bool EntersCells() const { return false; }

 protected:
  // May change the value. It refuses by raising the reason, or by answering false once it has told the user.
  virtual bool OnValidateCell(LONG /*row*/, LONG /*column*/, Variant& /*value*/) { return true; }
};

// A container whose editable columns are typed into in place: F2, a double click or typing begins, Enter
// stores and moves down, Esc gives up. A stored change reaches the parent as ui::Event::kChanged.
class CEditCnt : public CBaseCnt {
 public:
  explicit CEditCnt(std::unique_ptr<CEditGrid> grid = std::make_unique<CEditGrid>());

  // Stores the cell that is being typed into, if any. Call it before saving; false when it is refused.
  bool CommitEdit();

 protected:
  // A read-only grid can still be browsed.
  void ApplyState(bool enabled, bool read_only) override;
};
