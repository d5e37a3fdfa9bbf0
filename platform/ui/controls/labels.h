#pragma once

#include "platform/ui/window.h"

// A text that the user cannot change. It is never taken for markup.
class CStatic : public CWnd {
 public:
  CStatic(TextView text, bool wraps);

  CString GetWindowText() const override;
  void SetWindowText(TextView text) override;
};

// A tinted line with an icon, for what the user should know about the whole window, such as why it is
// read-only. It shows only while it has a text.
class CNotice : public CWnd {
 public:
  explicit CNotice(ui::Severity severity);

  CString GetWindowText() const override;
  void SetWindowText(TextView text) override;
};
