#include "platform/ui/commands/command.h"

namespace {

// A copy, so that a running handler may register others or destroy its target.
template <class Handler>
decltype(Handler::call) FindHandler(const std::vector<Handler>& handlers, UINT id) {
  const auto found = std::find_if(handlers.rbegin(), handlers.rend(), [id](const Handler& handler) {
    return handler.first <= id && id <= handler.last;
  });
  return found == handlers.rend() ? nullptr : found->call;
}

}  // namespace

void CCmdUI::DoUpdate(CCmdTarget& target) {
  has_handler_ = false;
  if (!target.OnCmdMsg(id_, this)) Enable(has_handler_);
}

bool CCmdTarget::OnCmdMsg(UINT id, CCmdUI* update) {
  const auto run = FindHandler(commands_, id);
  if (!update) {
    if (run) run(id);
    return run != nullptr;
  }
  // The routing goes on past a command handler: a later target may hold the update handler.
  if (run) update->has_handler_ = true;
  const auto answer = FindHandler(updates_, id);
  if (answer) answer(*update);
  return answer != nullptr;
}

bool CCmdTarget::IsCommandEnabled(UINT id) {
  CCmdUI state(id);
  state.DoUpdate(*this);
  return state.enabled();
}

bool CCmdTarget::IsCommandUsable(UINT id) {
  CCmdUI state(id);
  state.DoUpdate(*this);
  return state.usable();
}

bool CCmdTarget::SendCommand(UINT id) {
  CCmdUI state(id);
  OnCmdMsg(id, &state);
  return state.enabled() && OnCmdMsg(id, nullptr);
}

std::vector<UINT> CCmdTarget::CommandIds() const {
  std::vector<UINT> ids;
  for (const auto& handler : commands_) {
    if (handler.first == handler.last) ids.push_back(handler.first);
  }
  return ids;
}

void CCmdTarget::OnCommand(UINT id, std::function<void()> run) {
  OnCommandRange(id, id, [run = std::move(run)](UINT) { run(); });
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, std::function<void(UINT)> run) {
  commands_.push_back({first, last, std::move(run)});
}

void CCmdTarget::OnUpdateCommand(UINT id, std::function<void(CCmdUI&)> update) {
  OnUpdateCommandRange(id, id, std::move(update));
}

void CCmdTarget::OnUpdateCommandRange(UINT first, UINT last, std::function<void(CCmdUI&)> update) {
  updates_.push_back({first, last, std::move(update)});
}
