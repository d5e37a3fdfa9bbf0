#pragma once

// Shows the busy cursor while it lives, except over a modal window opened meanwhile. Harmless in a process
// without windows.
class CWaitCursor {
 public:
  CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  ~CWaitCursor();
};
