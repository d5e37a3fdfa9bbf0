#include "platform/tessaran/windows/grid/list_cnt.h"

void CListCnt::OnRowMoved() {
  if (use_timer_) {
    timer_.StartOnce(delay_, [this] { SettleRow(); });
  } else {
    SettleRow();
  }
}
