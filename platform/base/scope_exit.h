#pragma once

#include <utility>

namespace base {

// Runs an action when its scope ends, unless dismissed. A failure of the action is dropped: the guard
// may be running because another failure is already on its way to the caller.
template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (!armed_) return;
    try {
      static_cast<void>(action_());
    } catch (...) {
    }
  }

  void Dismiss() { armed_ = false; }

 private:
  Action action_;
  bool armed_ = true;
};

}  // namespace base
