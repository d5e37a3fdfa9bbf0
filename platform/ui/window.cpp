#include "platform/ui/window.h"

#include <QtWidgets>
#include <unordered_map>

#include "platform/base/format.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/qt/window_state.h"

namespace {

using ui::WindowState;

std::unordered_map<const QObject*, CWnd*>& Windows() {
  static std::unordered_map<const QObject*, CWnd*> windows;
  return windows;
}

// The window whose own widget this is.
CWnd* AttachedTo(const QObject* widget) {
  const auto found = Windows().find(widget);
  return found == Windows().end() ? nullptr : found->second;
}

void CollectChildren(const QWidget& widget, std::vector<CWnd*>& children) {
  for (QObject* object : widget.children()) {
    const auto* part = qobject_cast<QWidget*>(object);
    if (!part || part->isWindow()) continue;
    CWnd* child = AttachedTo(part);
    if (child) children.push_back(child);
    if (!child || child->PassesChildrenToParent()) CollectChildren(*part, children);
  }
}

// Calls the windows one by one, though a call may destroy those that follow.
void ForEachSurviving(const std::vector<CWnd*>& windows, const std::function<void(CWnd&)>& call) {
  std::vector<QPointer<QWidget>> widgets;
  for (const CWnd* window : windows) widgets.emplace_back(window->widget());
  for (const auto& widget : widgets) {
    if (CWnd* window = AttachedTo(widget)) call(*window);
  }
}

bool DispatchEvent(CWnd& window, QEvent& event) {
  if (event.type() == QEvent::ContextMenu) {
    const auto& request = static_cast<QContextMenuEvent&>(event);
    // A widget with a menu of its own keeps it.
    if (window.widget()->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
    std::optional<ui::Point> position;
    if (request.reason() == QContextMenuEvent::Mouse) position = {request.globalX(), request.globalY()};
    bool handled = true;
    ui::RunShowingErrors(nullptr, [&] { handled = window.OnContextMenu(position); });
    if (handled) event.accept();
    return handled;
  }
  if ((event.type() == QEvent::Show || event.type() == QEvent::Hide) && !event.spontaneous()) {
    ui::RunShowingErrors(nullptr, [&] { window.OnShowWindow(event.type() == QEvent::Show); });
    ui::InvalidateCommandStates();
  }
  return false;
}

}  // namespace

CWnd* ui::WindowOf(const QWidget* widget) {
  for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    if (CWnd* window = AttachedTo(widget)) return window;
  }
  return nullptr;
}

void ui::UpdateVisibleWindows() {
  std::vector<CWnd*> visible;
  for (const auto& [widget, window] : Windows()) {
    if (window->IsWindowVisible()) visible.push_back(window);
  }
  // A failure stays unreported: its message would start the next round. The command reports it when run.
  ForEachSurviving(visible, [](CWnd& window) {
    static_cast<void>(com::Guarded([&] { window.OnUpdateCommandStates(); }));
  });
}

CWnd::CWnd() : state_(std::make_unique<WindowState>()) {}

CWnd::~CWnd() { DestroyWindow(); }

void CWnd::Attach(QWidget* widget) {
  DestroyWindow();
  state_->widget = widget;
  Windows()[widget] = this;
  QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { Windows().erase(gone); });
  ui::Watch(*widget, [widget](QEvent& event) {
    CWnd* window = AttachedTo(widget);
    return window && DispatchEvent(*window, event);
  });
  if (!state_->enabled) widget->setEnabled(false);
}

void CWnd::CreatePanel(const ui::Item& layout) {
  ui::RequireWindows();
  Attach(new QWidget);
  ui::BuildLayout(*this, *widget(), layout);
}

void CWnd::PlaceChild(UINT slot_id, CWnd& child) {
  const auto place = state_->places.find(slot_id);
  if (!IsWindow() || place == state_->places.end()) RaiseNoControl(slot_id);
  com::Require(child.IsWindow(), E_INVALIDARG);
  child.SetDlgCtrlID(slot_id);
  place->second->layout()->addWidget(child.widget());
  place->second->show();
  child.widget()->show();
  // A label tied to the slot leads to the first control of its child.
  QWidget* target = child.widget();
  if (target->focusPolicy() == Qt::NoFocus) {
    const auto inner = target->findChildren<QWidget*>();
    const auto first =
        std::ranges::find_if(inner, [](const QWidget* w) { return w->focusPolicy() != Qt::NoFocus; });
    if (first != inner.end()) target = *first;
  }
  for (QLabel* label : widget()->findChildren<QLabel*>()) {
    if (label->buddy() == place->second) label->setBuddy(target);
  }
  ui::RebuildTabOrder(*widget()->window());
}

void CWnd::DestroyWindow() {
  if (!IsWindow() || state_->destroying) return;
  state_->destroying = true;
  ui::RunShowingErrors(nullptr, [this] { OnDestroy(); });

  std::vector<CWnd*> children;
  CollectChildren(*widget(), children);
  ForEachSurviving(children, [](CWnd& child) { child.DestroyWindow(); });

  Windows().erase(widget());
  delete state_->mark_overlay;
  delete widget();
  state_->controls.clear();
  state_->places.clear();
  state_->marks = {};
  state_->destroying = false;
  PostNcDestroy();
}

bool CWnd::IsWindow() const { return widget() != nullptr; }

QWidget* CWnd::widget() const { return state_->widget; }

UINT CWnd::GetDlgCtrlID() const { return state_->id; }

void CWnd::SetDlgCtrlID(UINT id) { state_->id = id; }

CWnd* CWnd::GetParent() const {
  if (!IsWindow() || widget()->isWindow()) return nullptr;
  CWnd* parent = ui::WindowOf(widget()->parentWidget());
  return parent && parent->PassesChildrenToParent() ? parent->GetParent() : parent;
}

CWnd* CWnd::GetTopLevelParent() {
  CWnd* parent = GetParent();
  return parent ? parent->GetTopLevelParent() : this;
}

std::vector<CWnd*> CWnd::GetChildren() const {
  std::vector<CWnd*> children;
  if (IsWindow() && !PassesChildrenToParent()) CollectChildren(*widget(), children);
  return children;
}

CWnd* CWnd::GetDlgItem(UINT id) const {
  if (id == 0) return nullptr;
  const std::vector<CWnd*> children = GetChildren();
  const auto found = std::ranges::find(children, id, &CWnd::GetDlgCtrlID);
  return found == children.end() ? nullptr : *found;
}

CWnd* CWnd::GetDescendantWindow(UINT id) const {
  if (id == 0) return nullptr;
  std::vector<CWnd*> queue = GetChildren();
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (queue[i]->GetDlgCtrlID() == id) return queue[i];
    std::ranges::copy(queue[i]->GetChildren(), std::back_inserter(queue));
  }
  return nullptr;
}

void CWnd::RaiseNoControl(UINT id) {
  throw _com_error(E_INVALIDARG, base::Format(L"Okno nie ma odpowiedniej kontrolki o numerze %d.", id));
}

void CWnd::OnControl(UINT id, ui::Event event, std::function<void()> handler) {
  state_->control_handlers.emplace(std::pair(id, event), std::move(handler));
}

void CWnd::NotifyParent(ui::Event event) {
  for (const CWnd* window = this; window; window = window->GetParent()) {
    if (window->state_->destroying) return;
  }
  CWnd* parent = GetParent();
  if (parent) ui::RunShowingErrors(nullptr, [&] { parent->OnNotify(*this, event); });
  ui::InvalidateCommandStates();
}

void CWnd::OnNotify(CWnd& control, ui::Event event) {
  const auto [first, last] = state_->control_handlers.equal_range({control.GetDlgCtrlID(), event});
  // Copies, because a handler may destroy this window.
  std::vector<std::function<void()>> handlers;
  std::transform(first, last, std::back_inserter(handlers), [](const auto& entry) { return entry.second; });
  if (handlers.empty() && event == ui::Event::kClicked) SendCommand(control.GetDlgCtrlID());
  for (const auto& handler : handlers) handler();
}

void CWnd::OnMessage(UINT message, std::function<LONG(const ui::MessageArgs&)> handler) {
  state_->message_handlers[message] = std::move(handler);
}

LONG CWnd::SendMessage(UINT message, const ui::MessageArgs& args) {
  const auto found = state_->message_handlers.find(message);
  if (found == state_->message_handlers.end()) return 0;
  const auto handler = found->second;
  return handler(args);
}

bool CWnd::HandlesMessage(UINT message) const { return state_->message_handlers.contains(message); }

void CWnd::Post(std::function<void()> action) {
  if (!IsWindow()) return;
  QTimer::singleShot(0, widget(), [this, action = std::move(action)] {
    if (ui::IsOnlyPainting()) return Post(action);
    ui::RunShowingErrors(nullptr, action);
    ui::InvalidateCommandStates();
  });
}

bool CWnd::PreTranslateMessage(const ui::Key& key) {
  return ui::TranslateAccelerator(state_->accelerators, key, *this);
}

void CWnd::SetAccelerators(ui::Accelerators table) { state_->accelerators = std::move(table); }

void CWnd::OnUpdateCommandStates() {
  for (const auto& control : state_->controls) {
    if (!dynamic_cast<CButton*>(control.get())) continue;
    CCmdUI state(control->GetDlgCtrlID());
    if (OnCmdMsg(state.id(), &state)) control->EnableWindow(state.usable());
  }
}
