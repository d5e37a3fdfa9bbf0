#pragma once

#include "module/openingbalance/windows/transfer/analiza_page.h"
#include "module/openingbalance/windows/transfer/bledne_dane_page.h"
#include "module/openingbalance/windows/transfer/konta_page.h"
#include "module/openingbalance/windows/transfer/postep_page.h"
#include "module/openingbalance/windows/transfer/raport_page.h"

// The wizard that carries the previous year's closing balance into the opening balance of the current year:
// the accounts to carry, the analysis of their settlements and what to do with the irregular ones, the
// transfer, and its report. It writes the user's choices into the balance's transfer context, which the
// balance filled before and reads after; the transfer is the balance's own.
class CPrzenoszenieBODlg : public CWizardSheet {
 public:
  CPrzenoszenieBODlg(IFlgInstance* instance, CPrzenoszenieBOKontekst& context, TextView caption,
                     CWnd* parent = nullptr);
  ~CPrzenoszenieBODlg() override;

  CPrzenoszenieBOKontekst& kontekst() const { return context_; }

 private:
  com::Ptr<IFlgInstance> instance_;
  CPrzenoszenieBOKontekst& context_;
  CPrzeniesienieBOKonta konta_;
  CPrzeniesienieBOAnaliza analiza_;
  CPrzeniesienieBOBledneDane bledne_dane_;
  CPrzeniesienieBOPostep postep_;
  CPrzeniesienieBORaport raport_;
};

// Runs the wizard over the context of a balance; answers ID_WIZFINISH after Finish.
int RunPrzenoszenieBOWizard(IFlgInstance* instance, CPrzenoszenieBOKontekst& context);
