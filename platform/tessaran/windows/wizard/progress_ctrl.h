#pragma once

#include "platform/ui/window.h"

// A bar that shows how far work has come. Put it into a layout with ui::Custom<CProgressCtrl>(id).
class CProgressCtrl : public CWnd {
 public:
  CProgressCtrl();

  void SetRange(int lower, int upper);
  // Kept within the range.
  void SetPos(int position);
  int GetPos() const;
  void SetStep(int step) { step_ = step; }
  void StepIt() { SetPos(GetPos() + step_); }

 private:
  int step_ = 10;
};
