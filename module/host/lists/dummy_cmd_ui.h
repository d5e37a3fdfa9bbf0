#pragma once

#include "platform/ui/commands/command.h"

// Learns whether an update handler enables a command, and whether it says so at all.
class CFlgDummyCmdUI : public CCmdUI {
 public:
  using CCmdUI::CCmdUI;

  void Enable(bool enabled) override {
    CCmdUI::Enable(enabled);
    enable_changed_ = true;
  }
  bool enable_changed() const { return enable_changed_; }

 private:
  bool enable_changed_ = false;
};
