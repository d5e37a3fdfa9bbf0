#pragma once

#include "module/openingbalance/windows/transfer/przenoszenie_page.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The last page: the report of the transfer, one row for each account, filtered by the status boxes, to be
// printed, and whether the opening balance opens for editing when the wizard ends. Only Finish is offered.
class CPrzeniesienieBORaport : public CPrzenoszenieBOPPage {
 public:
  explicit CPrzeniesienieBORaport(IFlgInstance* instance);

  ui::DialogTemplate Template() const override;
  void OnSetActive() override;
  bool OnWizardFinish() override;

  // The filter and the second line of the sub-title for the boxes P, O, B and N.
  struct Filtr {
    CString warunek;
    CString status;
  };
  static Filtr FiltrStanu(bool poprawne, bool ostrzezenie, bool blad, bool nieprzeniesione);

 protected:
  void SubclassControls() override;
  void OnLoadData(CFlgDataExchange& dx) override;

 private:
  void OnStatusChanged();
  // Over the list and in its printout.
  void ShowSubtitle(TextView status);

  CListCnt lista_;
  CString info_;
};
