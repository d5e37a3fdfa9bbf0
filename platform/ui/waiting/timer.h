#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace ui {

// Calls an action from the event loop until it is stopped or destroyed. In a process without windows it
// never fires.
class Timer {
 public:
  Timer();
  ~Timer();

  // Starting a running timer starts it anew.
  void Start(std::chrono::milliseconds interval, std::function<void()> action);
  void StartOnce(std::chrono::milliseconds delay, std::function<void()> action);
  void Stop();
  bool IsRunning() const;

 private:
  std::unique_ptr<QTimer> timer_;
};

}  // namespace ui
