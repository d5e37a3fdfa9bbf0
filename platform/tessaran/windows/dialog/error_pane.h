#pragma once

#include "platform/ui/controls/buttons.h"

// Lists a dialog's errors, each behind a link to its field. It shows only while it has any, and the dialog
// grows by its height, so that the fields stay where they are.
class CErrorPane : public CWnd {
 public:
  struct Line {
    // Null for an error that has no control. It is only compared.
    const CWnd* control = nullptr;
    CString field;
    CString message;
    std::function<void()> go_to;
  };

  CErrorPane();

  void SetLines(std::vector<Line> lines);
  void RemoveLinesOf(const CWnd& control);

 private:
  QWidget* MakeContents();
  void ResizeDialog();

  std::vector<Line> lines_;
  std::vector<std::unique_ptr<CHyperLink>> links_;
  QWidget* contents_ = nullptr;
  int added_height_ = 0;
};
