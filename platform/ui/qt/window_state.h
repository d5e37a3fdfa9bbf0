#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <map>

#include "platform/ui/window.h"

namespace ui {

// The private part of a CWnd, shared by the files that implement windows.
struct WindowState {
  static WindowState& Of(const CWnd& window) { return *window.state_; }

  QPointer<QWidget> widget;
  UINT id = 0;
  bool enabled = true;
  bool read_only = false;
  bool destroying = false;

  // What the window's layout made.
  std::vector<std::unique_ptr<CWnd>> controls;
  std::map<UINT, QWidget*> places;
  // The label that the parent's layout put before this control.
  CWnd* label = nullptr;

  CString tip;
  std::array<std::optional<Mark>, 2> marks;
  QPointer<QWidget> mark_overlay;

  std::multimap<std::pair<UINT, Event>, std::function<void()>> control_handlers;
  std::map<UINT, std::function<LONG(const MessageArgs&)>> message_handlers;
  Accelerators accelerators;
};

// Fills `host`, which is or lies in the window's widget, from a layout.
void BuildLayout(CWnd& window, QWidget& host, const Item& layout);

// Runs OnUpdateCommandStates of every visible window.
void UpdateVisibleWindows();

}  // namespace ui
