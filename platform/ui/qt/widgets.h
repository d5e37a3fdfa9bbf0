#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui/icons.h"

class QFrame;
class QLabel;

// Small services for the code that builds widgets.
namespace ui {

// Raises E_UNEXPECTED unless there is an Application. Call it before making a top-level widget.
void RequireWindows();

// Shows `filter` the events of `target` first; true stops an event. It ends with `owner`, or else the target.
void Watch(QObject& target, std::function<bool(QEvent&)> filter, QObject* owner = nullptr);

// Makes the tab order of a top-level widget follow its layouts.
void RebuildTabOrder(QWidget& window);
// The first widget in or below `root` that Tab would stop at; null when there is none.
QWidget* FirstTabStop(QWidget& root);

// For a short while after a top-level window is first shown, while the window manager frames and places it,
// keeps the window with its frame inside the screen's free area: the frame, known only then, may make it
// taller than the screen or put it past an edge. Afterwards the user may move it anywhere.
void KeepOnScreenWhilePlaced(QWidget& window);

// The window over which something owned by `owner` appears: its own if it is shown, else the active one.
QWidget* OwnerWindow(QWidget* owner);

// A box with rounded corners.
QWidget* MakeBox(const QColor& ground, const QColor& border);
QLabel* MakeIconLabel(Icon icon, int pixels);
// A label that never takes its text for markup.
QLabel* MakePlainLabel(const QString& text, bool wraps);
void SetTextColor(QWidget& widget, const QColor& color);

// Runs an event loop step that only paints: input, timers and posted actions wait.
void PaintWindows();
// The same, but input reaches the modal window; the others still take none.
void TakeInputOfModalWindow();
bool IsOnlyPainting();

// Shows the arrow for a modal run inside a CWaitCursor.
class ArrowCursor {
 public:
  ArrowCursor();
  ArrowCursor(const ArrowCursor&) = delete;
  ArrowCursor& operator=(const ArrowCursor&) = delete;
  ~ArrowCursor();

 private:
  bool overridden_;
};

}  // namespace ui
