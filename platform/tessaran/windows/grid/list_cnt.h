#pragma once

#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/ui/waiting/timer.h"

// The container of a list that is browsed but not typed into.
class CListCnt : public CBaseCnt {
 public:
  // With the timer, which is the default, a row counts as settled once the cursor has rested on it for the
  // delay; without it, at once.
  void SetUseTimer(bool use) { use_timer_ = use; }
  void SetSettleDelay(std::chrono::milliseconds delay) { delay_ = delay; }

 protected:
  void OnRowMoved() override;

 private:
  bool use_timer_ = true;
  std::chrono::milliseconds delay_{200};
  ui::Timer timer_;
};
