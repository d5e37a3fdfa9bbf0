#pragma once

#include "platform/ui/dialog.h"

namespace test {

// A dialog whose body a test declares in place.
class BodyDialog : public CDialog {
 public:
  explicit BodyDialog(ui::Item body, CWnd* owner = nullptr) : CDialog(100, owner), body_(std::move(body)) {}

  ui::DialogTemplate Template() const override { return {L"Próba", body_, ui::OkCancelButtons()}; }

  std::function<void()> on_init = [] {};

 protected:
  void OnInitDialog() override { on_init(); }

 private:
  ui::Item body_;
};

}  // namespace test
