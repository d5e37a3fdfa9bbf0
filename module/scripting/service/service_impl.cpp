#include "module/scripting/service/service_impl.h"

#include <limits>

#include "module/host/scripts/script_root.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr ScriptEvent ModuleEvent(TextView name, bool cancel_stops = false) {
  return {name, QXA::ModulZdarzenia::kIid, cancel_stops};
}

constexpr ScriptEvent kPrzedZaladowaniem = ModuleEvent(L"PrzedZaladowaniem", true);
constexpr ScriptEvent kPoZaladowaniu = ModuleEvent(L"PoZaladowaniu");
constexpr ScriptEvent kPoAktywacji = ModuleEvent(L"PoAktywacji");
constexpr ScriptEvent kPoDeaktywacji = ModuleEvent(L"PoDeaktywacji");
constexpr ScriptEvent kPrzedRozladowaniem = ModuleEvent(L"PrzedRozladowaniem");
constexpr ScriptEvent kPoRozladowaniu = ModuleEvent(L"PoRozladowaniu");
constexpr ScriptEvent kPoWybraniuPozycjiMenu = ModuleEvent(L"PoWybraniuPozycjiMenu");

// The tv2ks_Obiekt of a module is its template's id times this. All modules that list a user-defined object
// share one number.
constexpr LONG kNumbersPerModule = 1000;
constexpr LONG kUserObjectModule = 1000000000;
constexpr LONG kMaxTemplateId = std::numeric_limits<LONG>::max() / kNumbersPerModule;

LONG GetModuleTemplateId(IFlgInstance* instance, LONG module_id) {
  const Variant template_id = SelectValue(SelectConnection(instance),
                                          L"select uim_IdWzorca from ui_Modul where uim_Id = %ld", module_id);
  return template_id.LongOr(module_id);
}

bool HasObjectDefinitions(IFlgInstance* instance, LONG template_id) {
  LONG count = 0;
  com::Ignore(com::Guarded([&] {
    const _RecordsetPtr definitions =
        Select(ActiveConnection(instance), L"select fod_Id from fo_ObiektDefinicja where fod_IdModulu = %ld",
               template_id);
    count = definitions->GetRecordCount();
  }));
  return count == 1;
}

}  // namespace

void _Tv2ServiceImpl::BindScripts(IFlgInstance* instance) {
  const com::Ptr<QXE::IObject> root = FindScriptRoot(instance);
  if (!root) return;
  const LONG template_id = GetModuleTemplateId(instance, module_id());
  IDispatch* script_module = template_id > 0 && template_id <= kMaxTemplateId ? GetQXAObject() : nullptr;
  if (!script_module) return;
  com::Check(root->AttachChild(com::Demand<QXE::IObject>(script_module)));
  components_.Bind(script_module, HasObjectDefinitions(instance, template_id)
                                      ? kUserObjectModule
                                      : template_id * kNumbersPerModule);
}

HRESULT _Tv2ServiceImpl::Load(IFlgWnd* parent, IUnknown* instance) {
  // Scripts do not hear of a call that the base is bound to turn down.
  if (!parent || !instance || view()) return CComFlgService::Load(parent, instance);
  com::Ignore(com::Guarded([&] { BindScripts(InstanceOf(instance)); }));

  LONG action = kScriptGoOn;
  if (const HRESULT hr = components_.Fire(kPrzedZaladowaniem, &action); FAILED(hr)) return hr;
  if (action == kScriptCancel) return com::Fail(E_FAIL, L"Skrypt użytkownika nie pozwolił otworzyć modułu.");
  return AnnounceAfter(CComFlgService::Load(parent, instance), kPoZaladowaniu);
}

HRESULT _Tv2ServiceImpl::Unload() {
  Announce(kPrzedRozladowaniem);
  return AnnounceAfter(CComFlgService::Unload(), kPoRozladowaniu);
}

HRESULT _Tv2ServiceImpl::Activate() { return AnnounceAfter(CComFlgService::Activate(), kPoAktywacji); }

HRESULT _Tv2ServiceImpl::Deactivate() { return AnnounceAfter(CComFlgService::Deactivate(), kPoDeaktywacji); }

void _Tv2ServiceImpl::Announce(const ScriptEvent& event) {
  LONG action = kScriptGoOn;
  com::Ignore(components_.Fire(event, &action));
}

HRESULT _Tv2ServiceImpl::AnnounceAfter(HRESULT step, const ScriptEvent& event) {
  if (SUCCEEDED(step)) Announce(event);
  return step;
}

void _Tv2ServiceImpl::FirePoWybraniuPozycjiMenu(TextView caption, LONG grid_number) {
  LONG action = kScriptGoOn;
  com::Check(components_.Fire(kPoWybraniuPozycjiMenu, &action, {CString(caption), grid_number}));
}

HRESULT _Tv2ServiceImpl::RunScriptOperation(LONG operation_id) {
  return components_.events_on() ? components_.RunOperation(operation_id, false) : S_OK;
}
