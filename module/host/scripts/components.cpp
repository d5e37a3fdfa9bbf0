#include "module/host/scripts/components.h"

#include "module/host/reporting/report_error.h"
#include "platform/ado/transaction_memo.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/stores/script_bindings.h"

namespace {

// `args` ends with a place for the action. Anything but S_OK is a failure.
void CallEvent(IDispatch* component, const ScriptEvent& event, std::span<Variant> args, LONG& action) {
  com::Require(com::Supports(component, event.iid), E_NOINTERFACE);
  DISPID id = 0;
  com::Check(component->GetIDsOfNames(event.name, &id));
  Variant answer = action;
  args.back() = Variant::Reference(answer);
  com::Require(com::Check(component->Invoke(id, DISPATCH_METHOD, args, nullptr)), E_FAIL);
  action = answer.ToLong();
}

}  // namespace

void CTv2Components::Bind(IDispatch* context, LONG object_number, LONG definition_id) {
  context_ = context;
  object_number_ = object_number;
  definition_id_ = definition_id;
  events_off_ = false;
  bindings_ = nullptr;
}

HRESULT CTv2Components::Fire(const ScriptEvent& event, LONG* action, std::vector<Variant> args) {
  if (!action) return E_POINTER;
  if (!events_on()) return S_OK;
  // An event may come between a failure and its report, as those of a rollback do.
  std::optional<com::ErrorInfoKeeper> keeper(std::in_place);
  try {
    for (const com::Ptr<IDispatch>& component : FireEvent(event.name)) {
      // A copy, so that no component changes what the next one is told.
      std::vector<Variant> own_args = args;
      own_args.emplace_back();
      CallEvent(component, event, own_args, *action);
      if (*action == kScriptStop || (*action == kScriptCancel && event.cancel_stops)) break;
    }
    return S_OK;
  } catch (...) {
    keeper.reset();
    return ReportScriptFailure(com::CaughtError(), event.name);
  }
}

std::vector<com::Ptr<IDispatch>> CTv2Components::FireEvent(TextView function) {
  std::vector<com::Ptr<IDispatch>> started;
  for (const Binding& binding : CollectForFunction(function)) {
    if (refused_.contains(binding.component_id)) continue;
    if (const ComponentPtr component = Start(binding, true)) started.emplace_back(component->script_object());
  }
  return started;
}

HRESULT CTv2Components::RunOperation(LONG id, bool by_binding_id) {
  return com::Guarded([&] {
    const std::optional<Binding> binding = terminated_ ? std::nullopt : FindOperation(id, by_binding_id);
    if (!binding) return;
    ComponentPtr component;
    const HRESULT hr = com::Guarded([&] { component = Start(*binding, false); });
    if (FAILED(hr)) throw _com_error(E_FAIL, com::ErrorText(hr));
    com::Require(component, E_FAIL);
    component->CallFunction(binding->function);
  });
}

CTv2Components::Binding CTv2Components::ReadBinding(_Recordset& row) {
  return {row.GetValue(L"tv2ks_Id").ToLong(), row.GetValue(L"tv2ks_Guid").TextOr(L""),
          row.GetValue(L"tv2os_NazwaFunkcji").TextOr(L"")};
}

namespace {

// Every object that is made or saved looks for its bindings, so a transaction of many reads them once.
_RecordsetPtr BindingsOf(LONG object_number) {
  static ado::TransactionMemo<LONG, _RecordsetPtr> memo({L"tv2_Operacja", L"tv2_Komponent"});
  return memo
      .Get(CRtInstance::GetConnection(), object_number,
           [&] { return CTv2StaticRsHelper::GetTv2Recordset(object_number); })
      ->Clone();
}

}  // namespace

std::optional<CTv2Components::Binding> CTv2Components::FindOperation(LONG id, bool by_binding_id) const {
  std::optional<Binding> found;
  com::Ignore(com::Guarded([&] {
    const _RecordsetPtr rows = CTv2StaticRsHelper::GetTv2Recordset();
    rows->PutFilter(by_binding_id
                        ? SqlText(L"tv2os_Id = %ld", id)
                        : SqlText(L"tv2os_IdOperacji = %ld and tv2ks_Obiekt = %ld ", id, object_number_));
    if (rows->GetRecordCount() == 1) found = ReadBinding(*rows);
  }));
  return found;
}

std::vector<CTv2Components::Binding> CTv2Components::CollectForFunction(TextView function) {
  std::vector<Binding> found;
  com::Ignore(com::Guarded([&] {
    if (!bindings_) {
      bindings_ = BindingsOf(object_number_);
      has_bindings_ = bindings_->GetRecordCount() > 0;
    }
    // An object of a kind that no component handles fires many events.
    if (!has_bindings_) return;
    bindings_->PutFilter(adFilterNone);
    bindings_->PutFilter(
        SqlText(L"tv2os_NazwaFunkcji = '%s' and tv2ks_Obiekt = %ld and tv2ks_IdDefinicji = %ld",
                SqlOkStringW(function), object_number_, definition_id_));
    for (_Recordset& row : CRsRange(bindings_)) found.push_back(ReadBinding(row));
  }));
  return found;
}

com::Ptr<IStream> CTv2Components::LoadScript(LONG component_id) {
  const _RecordsetPtr row =
      Select(CRtInstance::GetConnection(),
             L"select tv2s_Strumien from tv2_Skrypt where tv2s_IdKomponentu = %ld", component_id);
  return row->GetRecordCount() == 1 ? StreamFromRs(row, L"tv2s_Strumien") : nullptr;
}

CTv2Components::ComponentPtr CTv2Components::Start(const Binding& binding, bool remember_refusal) {
  if (const auto found = loaded_.find(binding.component_id); found != loaded_.end()) return found->second;

  ComponentPtr component;
  if (const com::Ptr<IStream> stream = LoadScript(binding.component_id)) {
    component = std::make_shared<_CTv2ScriptComponent>(stream);
  } else {
    component = std::make_shared<_CTv2COMComponent>(binding.class_id);
  }
  base::ScopeExit stop([&] { component->Stop(); });
  if (!component->Create()) return nullptr;
  if (!component->Initialize(context_)) {
    if (remember_refusal) refused_.insert(binding.component_id);
    return nullptr;
  }
  // Starting may have fired an event that started the same component.
  const auto [entry, added] = loaded_.try_emplace(binding.component_id, component);
  if (added) stop.Dismiss();
  return entry->second;
}

void CTv2Components::Terminate() {
  if (std::exchange(terminated_, true)) return;
  for (const auto& [id, component] : loaded_) component->Terminate();
}

void CTv2Components::Clear() {
  Terminate();
  loaded_.clear();
  refused_.clear();
}
