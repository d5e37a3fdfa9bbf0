#include "app/window/window_presenter.h"

#include <QApplication>
#include <iostream>

#include "platform/base/encoding.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"

namespace app {

void WindowPresenter::ShowMessage(const Message& message) {
  ui::ShowMessage({.owner = message.owner ? message.owner : CurrentWindow(),
                   .caption = message.caption,
                   .text = message.text,
                   .details = message.details,
                   .style = MB_OK | MB_ICONWARNING});
}

void WindowPresenter::Log(TextView line) { std::cerr << "kalvero: " << base::ToUtf8(line) << '\n'; }

void WindowPresenter::ShowProgress(const ProgressState& state) {
  if (!progress_) progress_.emplace();
  if (state.title != shown_.title) progress_->SetTitle(state.title);
  if (state.stage != shown_.stage || state.lower != shown_.lower || state.upper != shown_.upper) {
    state.stage ? progress_->BeginStage(*state.stage, state.lower, state.upper) : progress_->EndStage();
  }
  if (state.stage) progress_->SetPosition(state.position);
  if (state.message != shown_.message) progress_->SetMessage(state.message);
  shown_ = state;
}

void WindowPresenter::RevealProgress() {
  if (!progress_) progress_.emplace();
  progress_->Show();
}

void WindowPresenter::HideProgress() {
  progress_.reset();
  shown_ = {};
}

HWND WindowPresenter::CurrentWindow() {
  CWnd* dialog = ui::WindowOf(QApplication::activeModalWidget());
  return dialog ? dialog : main_window_;
}

// Work runs on the windows' own thread, so input waits by itself; the user only has to see why.
void WindowPresenter::EnableInput(bool enabled) {
  busy_.reset();
  if (!enabled) busy_.emplace();
}

}  // namespace app
