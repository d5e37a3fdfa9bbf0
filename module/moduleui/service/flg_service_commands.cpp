// CComFlgService: commands, keys and stored operations.

#include "module/host/lists/dummy_cmd_ui.h"
#include "module/host/reporting/show_messages.h"
#include "module/moduleui/service/flg_cmd_ui.h"
#include "module/moduleui/views/service_view.h"
#include "platform/base/text.h"
#include "platform/tessaran/interfaces/frame.h"

namespace {

std::optional<UINT> ParseCommandId(TextView text) {
  const std::optional<std::int64_t> id = base::ParseInteger(text);
  return id && std::in_range<UINT>(*id) ? std::optional(static_cast<UINT>(*id)) : std::nullopt;
}

bool HasHandler(CCmdTarget& target, UINT id) {
  CCmdUI probe(id);
  return target.OnCmdMsg(id, &probe) || target.IsCommandEnabled(id);
}

}  // namespace

HRESULT CComFlgService::RunAddCommand() {
  return com::Guarded([this] {
    if (view_) view_->SendCommand(kCmdAdd);
  });
}

HRESULT CComFlgService::ExecCommand(UINT id, bool test) {
  if (!view_) return E_INVALIDARG;
  return com::Guarded([&] {
    auto* dialog = dynamic_cast<CDialog*>(CurrentWindow(host()));
    CWnd* target = view_.get();
    if (dialog && dialog->IsPopup()) target = dialog;
    return (test ? HasHandler(*target, id) : target->OnCmdMsg(id, nullptr)) ? S_OK : S_FALSE;
  });
}

HRESULT CComFlgService::UpdateCommand(UINT id, IFlgCmdUI* state) {
  if (!state || !view_) return E_INVALIDARG;
  return com::Guarded([&] {
    CFlgCmdUI update(id, state);
    return view_->OnCmdMsg(id, &update) ? S_OK : S_FALSE;
  });
}

HRESULT CComFlgService::PreTranslateMessage(const ui::Key& key) {
  if (!view_) return E_INVALIDARG;
  return com::Guarded([&] { return view_->PreTranslateMessage(key) ? S_OK : S_FALSE; });
}

HRESULT CComFlgService::ProcessWindowMessage(UINT message, const ui::MessageArgs& args, LONG* result) {
  if (!result) return E_INVALIDARG;
  if (!window() || !view_->HandlesMessage(message)) return S_FALSE;
  return com::Guarded([&] { *result = view_->SendMessage(message, args); });
}

std::optional<UINT> CComFlgService::ResolveCommand(LONG type, TextView text) const {
  if (text.empty()) return std::nullopt;
  // A script that stands for no command is always enabled.
  if (type == kOperationScript) return ParseCommandId(text).value_or(0);
  if (type != kOperationCommand) return std::nullopt;
  if (text.starts_with(L'#')) return ParseCommandId(text.substr(1));
  for (const NamedCommand& command : GetNamedCommands()) {
    if (base::EqualsNoCase(command.name, text)) return command.id;
  }
  return std::nullopt;
}

std::optional<UINT> CComFlgService::TranslateCommandId(UINT id) const {
  const ErpOperation* operation = description_.FindOperation(id);
  return operation ? ResolveCommand(operation->TypOperacji, operation->StrId) : std::nullopt;
}

void CComFlgService::RunFunctionCommand(UINT id) {
  const ErpOperation* operation = description_.FindOperation(id);
  if (!operation) return;
  // A function that names itself, or another that names it back, would never end.
  const std::optional<UINT> command = TranslateCommandId(id);
  if (operation->TypOperacji == kOperationCommand && command && description_.FindOperation(*command)) return;
  const HRESULT hr =
      Execute(operation->TypOperacji, operation->IdOperacji, operation->StrId, operation->Parametr);
  // Execute has shown the failure of a script, and a command that is unknown says nothing.
  const bool is_command = operation->TypOperacji == kOperationCommand;
  if (is_command ? command.has_value() : operation->TypOperacji != kOperationScript) com::Check(hr);
}

HRESULT CComFlgService::Execute(LONG type, LONG operation_id, TextView text, TextView parameter) {
  return com::Guarded([&] {
    if (type == kOperationScript) {
      const HRESULT hr = RunScriptOperation(operation_id);
      return SUCCEEDED(hr) ? S_OK : ShowObjectMessages(GetInstance(), window(), hr);
    }
    if (type != kOperationCommand) {
      const auto frame = com::Query<IErpFrame>(parent_);
      return frame ? frame->ExecuteOperation(type, operation_id, text, parameter) : E_FAIL;
    }
    if (text.empty()) return E_INVALIDARG;
    const std::optional<UINT> command = ResolveCommand(type, text);
    if (!command) return E_FAIL;
    if (view_) view_->SendCommand(*command);
    return S_OK;
  });
}

HRESULT CComFlgService::ExecuteOperation(LONG type, LONG operation_id, TextView text, TextView parameter) {
  return Execute(type, operation_id, text, parameter);
}

HRESULT CComFlgService::GetCommandState(LONG type, LONG /*operation_id*/, TextView text, bool* enabled) {
  if (!enabled) return E_INVALIDARG;
  return com::Guarded([&] {
    const std::optional<UINT> command = ResolveCommand(type, text);
    if (!command) return E_FAIL;
    CFlgDummyCmdUI probe(*command);
    const bool answered = view_ && view_->OnCmdMsg(*command, &probe) && probe.enable_changed();
    *enabled = !answered || probe.enabled();
    return answered ? S_OK : S_FALSE;
  });
}

HRESULT CComFlgService::QueryCommandState(LONG type, LONG operation_id, TextView text, bool* enabled) {
  return GetCommandState(type, operation_id, text, enabled);
}
