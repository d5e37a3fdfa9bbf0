#pragma once

#include "platform/tessaran/interfaces/service.h"
#include "platform/tessaran/windows/service_route.h"

// Passes what an update handler says on to the host's object. Its failures are raised.
class CFlgCmdUI : public CCmdUI {
 public:
  CFlgCmdUI(UINT id, IFlgCmdUI* state) : CCmdUI(id), state_(state) {}

  void Enable(bool enabled) override {
    CCmdUI::Enable(enabled);
    com::Check(state_->Enable(enabled));
  }
  void SetCheck(bool checked) override { com::Check(state_->SetCheck(checked)); }
  void SetRadio(bool chosen) override { com::Check(state_->SetRadio(chosen)); }
  void SetText(TextView text) override { com::Check(state_->SetText(text)); }
  void Refuse() override {
    CCmdUI::Refuse();
    if (const auto refusal = com::Query<IFlgCmdUIRefusal>(state_)) com::Check(refusal->Refuse());
  }

 private:
  com::Ptr<IFlgCmdUI> state_;
};
