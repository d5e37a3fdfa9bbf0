#pragma once

#include <unordered_set>

#include "platform/tessaran/windows/grid/list_cnt.h"

// The rows of a list with a check box each, which the user ticks with the mouse or Space. A row's box
// follows its id, so it outlives a refresh, a new sort and a filter that hides the row for a while.
class CChoiceGrid : public CBaseGrid {
 public:
  bool HasRowChecks() const override { return true; }
  bool IsRowChecked(LONG row) const override;
  void SetRowChecked(LONG row, bool checked) override;

  // Of the rows shown.
  void SelectAll();
  void RemoveAll();
  LONG GetCheckedCount() const;
  // The ids of the checked rows shown, in the order of the list.
  std::vector<Variant> GetCheckedIDs() const;

 private:
  void SetAll(bool checked);

  std::unordered_set<CString> checked_;
};

// The container of such a list. A change of a box reaches the parent as ui::Event::kChanged.
class CChoiceCnt : public CListCnt {
 public:
  CChoiceCnt();

  CChoiceGrid& ChoiceGrid() const { return static_cast<CChoiceGrid&>(GridByRef()); }
  void SelectAll() { ChoiceGrid().SelectAll(); }
  void RemoveAll() { ChoiceGrid().RemoveAll(); }
  LONG GetCheckedCount() const { return ChoiceGrid().GetCheckedCount(); }

  // Space ticks or clears the current row.
  bool PreTranslateMessage(const ui::Key& key) override;
};
