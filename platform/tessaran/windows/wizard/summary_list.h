#pragma once

#include "platform/ui/window.h"

// A list of what a run will do and what it did: headings in bold and the lines under them, indented. Texts
// may hold several lines. Put it into a layout with ui::Custom<CSummaryListBox>(id).
class CSummaryListBox : public CWnd {
 public:
  CSummaryListBox();

  // At `index`, which is the count to add at the end; they answer the index.
  int AddHead(int index, TextView text);
  int AddItem(int index, TextView first, TextView second);
  void ResetContent();
  // Keeps the last line in view as lines are added.
  void SetAutoScroll(bool on) { auto_scroll_ = on; }

  int GetCount() const;
  // The heading, or the item's two texts as they are shown.
  CString GetText(int index) const;
  bool IsHeading(int index) const;

 private:
  int Insert(int index, TextView text, bool heading);

  bool auto_scroll_ = false;
};
