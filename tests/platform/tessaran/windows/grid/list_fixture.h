#pragma once

#include "platform/tessaran/windows/grid/list_cnt.h"
#include "platform/ui/layout.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace test {

using Texts = std::vector<CString>;

inline constexpr UINT kGridId = 2021;

// A window that holds nothing but a container.
template <class Container>
struct GridWindow {
  GridWindow() { frame.CreatePanel(ui::Column({ui::Slot(kGridId).Grow()})); }

  void Open(User& user) {
    cnt.Init(frame, kGridId);
    frame.SetSize({900, 400});
    user.Show(frame);
    cnt.SetFocus();
  }

  Grid grid() { return Grid(frame); }
  Window window() { return Window(frame); }
  CBaseGrid& rows() { return cnt.GridByRef(); }

  CWnd frame;
  Container cnt;
};

// A list of six accounts, two of them flagged, over tables of its own.
class ListTest : public HostTest {
 protected:
  using List = GridWindow<CListCnt>;

  // Indexes of the column table.
  enum : UINT { kNumber, kName, kKind, kSettled, kBalance, kOpened, kFlag, kLevel };

  ListTest();

  // `prepare` runs between SetConfig and Init.
  std::unique_ptr<List> Open(const std::function<void(CListCnt&)>& prepare = {});

  User user_;
};

}  // namespace test
