#pragma once

#include "module/openingbalance/windows/transfer/przenoszenie_page.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The third page, shown only when the analysis found irregularities: the accounts concerned, the ways to
// look at the causes and the wrong links, and how the transfer is to go on. Next waits for that choice.
class CPrzeniesienieBOBledneDane : public CPrzenoszenieBOPPage {
 public:
  explicit CPrzeniesienieBOBledneDane(IFlgInstance* instance);

  ui::DialogTemplate Template() const override;
  void OnSetActive() override;
  LONG OnWizardNext() override;
  ULONG PodajPrzyciskiKreatora(const CWizardSheet& sheet) const override;

 protected:
  void SubclassControls() override;

 private:
  void OnChoice();
  // Offers the rounding correction only where accounts whose balances disagree will be carried, and
  // checks it then when `set_default` asks.
  void UpdateRounding(bool set_default);
  // The analyser of the context, after the access check for the causes when `causes`.
  void ShowForAll(bool causes);
  void ShowForCurrent(bool causes);
  bool MayShowCauses();

  CListCnt lista_;
  bool niezgodnosc_sald_ = false;
  bool sa_przyczyny_ = false;
};
