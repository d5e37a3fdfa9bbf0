#pragma once

#include "module/openingbalance/windows/transfer/przenoszenie_page.h"

// The second page: what the analysis checks. Next has the settlement analyser check the chosen settlement
// accounts and leads to the problems page only when it found irregularities.
class CPrzeniesienieBOAnaliza : public CPrzenoszenieBOPPage {
 public:
  explicit CPrzeniesienieBOAnaliza(IFlgInstance* instance);

  ui::DialogTemplate Template() const override;
  LONG OnWizardNext() override;
};

// Whether the context's analysis, under its filter, names any account: where Next leads from the analysis
// page, and Back from the progress page.
bool SaNieprawidlowosci(const CPrzenoszenieBOKontekst& context);
