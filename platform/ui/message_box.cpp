#include "platform/ui/message_box.h"

#include <iostream>

#include "platform/base/encoding.h"
#include "platform/com/error.h"

namespace ui {
namespace {

MessageHandler::Answer& CurrentHandler() {
  static MessageHandler::Answer handler;
  return handler;
}

int WriteToStandardError(const Message& message) {
  CString line = message.caption.empty() ? message.text : message.caption + L": " + message.text;
  if (!message.details.empty()) line += L"\n" + message.details;
  std::cerr << base::ToUtf8(line) << '\n';
  return RefusingAnswer(message.style);
}

}  // namespace

int ShowMessage(const Message& message) {
  // A copy, because the handler may install another one.
  const MessageHandler::Answer handler = CurrentHandler();
  return handler ? handler(message) : WriteToStandardError(message);
}

std::vector<int> MessageButtons(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    default:
      return {IDOK};
  }
}

int RefusingAnswer(UINT style) { return MessageButtons(style).back(); }

MessageHandler::MessageHandler(Answer answer)
    : previous_(std::exchange(CurrentHandler(), std::move(answer))) {}

MessageHandler::~MessageHandler() { CurrentHandler() = std::move(previous_); }

bool RunShowingErrors(HWND owner, const std::function<void()>& action) {
  const HRESULT hr = com::Guarded(action);
  if (SUCCEEDED(hr)) return true;
  ShowMessage({.owner = owner, .caption = L"Błąd", .text = com::ErrorText(hr), .style = MB_ICONERROR});
  return false;
}

}  // namespace ui
