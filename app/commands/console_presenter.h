#pragma once

#include "app/instance/presenter.h"

namespace app {

// Writes messages and the log to stderr, so that stdout holds nothing but a command's result.
class ConsolePresenter : public Presenter {
 public:
  void ShowMessage(const Message& message) override;
  void Log(TextView line) override;
};

}  // namespace app
