#pragma once

#include "platform/ui/window.h"

// Where the user is in a list.
struct GridPosition {
  // -1 until the list has reported.
  LONG row_count = -1;
  LONG current_row = 1;
  LONG selected_count = 0;
  bool can_select_all = false;
};

// The line "current/selected/all" of a list. Each user chooses, in its menu, which of the numbers it shows.
class CGridInfoImpl {
 public:
  // The bits of pd_Uzytkownik.uz_RodzajInfoOWierszachListy.
  enum DisplayMode : LONG { kRowCount = 1, kCurrentRow = 2, kSelectedCount = 4 };

  // The line is the label `label_id` of `owner`.
  CGridInfoImpl(CWnd& owner, UINT label_id) : owner_(owner), label_id_(label_id) {}

  void SetPosition(const GridPosition& position);
  const GridPosition& position() const { return position_; }
  // Does nothing before the list has reported.
  void RunMenu(std::optional<ui::Point> at);

 private:
  // 0 when it cannot be read.
  static LONG GetDisplayMode();
  void ToggleMode(LONG mode, LONG bit);
  CString BuildText(LONG mode) const;
  void ShowLine();

  CWnd& owner_;
  UINT label_id_;
  GridPosition position_;
};
