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
  // With the number column fitted to its numbers, up to `width`, and the rows styled by `style`.
  std::unique_ptr<List> OpenFitted(int width, std::function<RowStyle(const RowValues&)> style) {
    return Open([&](CListCnt& cnt) {
      CBaseCustGridCfg& config = cnt.GetConfig();
      config.columns[kNumber].fit = true;
      config.columns[kNumber].width = width;
      config.list.row_style = std::move(style);
    });
  }

  User user_;
};

}  // namespace test
