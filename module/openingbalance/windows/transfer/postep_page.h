#pragma once

#include "module/openingbalance/windows/transfer/przenoszenie_page.h"

// The fourth page: a summary of what the transfer will do, then the transfer itself. Its Next reads
// "Wy&konaj" and runs the transfer, whose events the page shows while the window keeps painting; after the
// run Next reads "&Dalej>" and leads to the report, and there is no way back.
class CPrzeniesienieBOPostep : public CPrzenoszenieBOPPage {
 public:
  explicit CPrzeniesienieBOPostep(IFlgInstance* instance);
  ~CPrzeniesienieBOPostep() override;

  ui::DialogTemplate Template() const override;
  void OnSetActive() override;
  bool OnKillActive() override;
  LONG OnWizardNext() override;
  LONG OnWizardBack() override;

  bool wykonano() const { return wykonano_; }

  // IPrzenoszenieBOEvents, which a sink of the page's passes on while the transfer runs.
  void Message(TextView text);
  void Percent(LONG percent);
  void StartProgress();
  void FinishProgress();
  void Start(TextView text);
  void Finish(TextView text);

 private:
  void Summarise();
  void Run();
  void Pump();

  bool wykonano_ = false;
};
