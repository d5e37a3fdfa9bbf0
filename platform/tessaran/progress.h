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

 private:
  com::Ptr<IFlgProgress> progress_;
  LONG position_ = 0;
};
