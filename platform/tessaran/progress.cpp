#include "platform/tessaran/progress.h"

#include "platform/tessaran/instance.h"

ProgressStage::ProgressStage(IFlgProgress* progress, TextView title, TextView stage, LONG count)
    : progress_(progress) {
  if (!progress_) return;
  com::Ignore(progress_->Begin());
  com::Ignore(progress_->SetTitle(title));
  com::Ignore(progress_->BeginStage(stage, 0, count));
}

ProgressStage::~ProgressStage() {
  if (!progress_) return;
  const com::ErrorInfoKeeper keeper;
  com::Ignore(progress_->EndStage());
  com::Ignore(progress_->ClearTitle());
  com::Ignore(progress_->End());
}

void ProgressStage::Step() { MoveTo(position_++); }

void ProgressStage::MoveTo(LONG position) {
  if (progress_) com::Ignore(progress_->SetPosition(position));
}

HeldNotices::HeldNotices(IUnknown* host) {
  com::Ptr<IFlgWnd> window;
  com::Ignore(InstanceOf(host)->GetViewHost(&window));
  switch_ = com::Query<IFlgInstanceSwitch>(window);
  if (switch_) com::Ignore(switch_->Switch(false));
}

HeldNotices::~HeldNotices() {
  const com::ErrorInfoKeeper keeper;
  if (switch_) com::Ignore(switch_->Switch(true));
}
