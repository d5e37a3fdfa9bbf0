#include "app/commands/console_presenter.h"

#include <iostream>

#include "platform/base/encoding.h"

namespace app {

void ConsolePresenter::ShowMessage(const Message& message) {
  Log(message.text);
  if (!message.details.empty()) Log(message.details);
}

void ConsolePresenter::Log(TextView line) { std::cerr << "kalvero: " << base::ToUtf8(line) << '\n'; }

}  // namespace app
