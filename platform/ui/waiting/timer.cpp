#include "platform/ui/waiting/timer.h"

#include <QTimer>

#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/widgets.h"

namespace ui {

Timer::Timer() = default;
Timer::~Timer() = default;

void Timer::Start(std::chrono::milliseconds interval, std::function<void()> action) {
  if (!HasWindows()) return;
  timer_ = std::make_unique<QTimer>();
  QObject::connect(timer_.get(), &QTimer::timeout, [action = std::move(action)] {
    // The action would run in the middle of the long work.
    if (IsOnlyPainting()) return;
    RunShowingErrors(nullptr, action);
    InvalidateCommandStates();
  });
  timer_->start(interval);
}

void Timer::StartOnce(std::chrono::milliseconds delay, std::function<void()> action) {
  Start(delay, [this, action = std::move(action)] {
    Stop();
    action();
  });
}

void Timer::Stop() {
  if (timer_) timer_->stop();
}

bool Timer::IsRunning() const { return timer_ && timer_->isActive(); }

}  // namespace ui
