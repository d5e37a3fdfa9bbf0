#pragma once

#include "platform/tessaran/interfaces/instance.h"

// Shows one stage of long work for as long as it lives. With a null `progress` it shows nothing. What the
// progress window answers never stops the work.
class ProgressStage {
 public:
  ProgressStage(IFlgProgress* progress, TextView title, TextView stage, LONG count);
  ProgressStage(const ProgressStage&) = delete;
  ProgressStage& operator=(const ProgressStage&) = delete;
  ~ProgressStage();

  // Reports one more item as done.
  void Step();
  void MoveTo(LONG position);

 private:
  com::Ptr<IFlgProgress> progress_;
  LONG position_ = 0;
};

// Holds the host's change notices back for as long as it lives; then each class that changed gets one. Make
// it before the transaction, so that the windows hear of the changes once they are settled.
class HeldNotices {
 public:
  // `host` is any interface of the instance.
  explicit HeldNotices(IUnknown* host);
  HeldNotices(const HeldNotices&) = delete;
  HeldNotices& operator=(const HeldNotices&) = delete;
  ~HeldNotices();

 private:
  com::Ptr<IFlgInstanceSwitch> switch_;
};
