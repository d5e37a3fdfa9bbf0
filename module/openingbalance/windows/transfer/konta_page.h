#pragma once

#include "module/openingbalance/windows/transfer/przenoszenie_page.h"
#include "platform/tessaran/windows/grid/choice_cnt.h"

// The first page: the accounts whose closing balance may be carried, all checked at first, and whether
// settlement accounts go over as one balance. Leaving it writes both into the context.
class CPrzeniesienieBOKonta : public CPrzenoszenieBOPPage {
 public:
  explicit CPrzeniesienieBOKonta(IFlgInstance* instance);

  ui::DialogTemplate Template() const override;
  bool OnKillActive() override;

 protected:
  void SubclassControls() override;
  void OnLoadData(CFlgDataExchange& dx) override;

 private:
  CChoiceCnt konta_;
};
