#include "app/window/module_frame.h"

#include "app/window/ids.h"
#include "module/api/class_ids.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/erp_service.h"

namespace app {
namespace {

constexpr ModuleEntry kModules[] = {
    {CLSID_CoBorvalinSvc, L"Plan kont", ui::Icon::kAccounts, 1},
    {CLSID_CoKartotekiWlasneSvc, L"Kartoteki", ui::Icon::kRegistry, 2},
};

CString ProgIdOf(const ModuleEntry& module) {
  CString prog_id;
  com::Ignore(ProgIDFromCLSID(module.service, &prog_id));
  return prog_id;
}

}  // namespace

std::span<const ModuleEntry> Modules() { return kModules; }

CString ModulesConfiguration() {
  CString services;
  for (const ModuleEntry& module : kModules) {
    CString items;
    for (const ModuleEntry& other : kModules) {
      if (&other != &module)
        items += base::Format(L"<menu_item label='%ls' progid='%ls'/>", other.name, ProgIdOf(other));
    }
    services += base::Format(L"<assoc_service progid='%ls'>%ls</assoc_service>", ProgIdOf(module), items);
  }
  return L"<cfg><assoc>" + services + L"</assoc></cfg>";
}

com::Ptr<IFlgServiceView> ModuleFrame::Load(std::size_t index) {
  if (const auto found = loaded_.find(index); found != loaded_.end()) return found->second;
  const auto service = com::Create<IFlgService>(kModules[index].service);
  com::Check(service->Init(instance_, {}));
  com::Check(com::Demand<IErpService>(service)->SetModuleId(kModules[index].id));
  const auto view = com::Demand<IFlgServiceView>(service);
  com::Require(com::Check(view->Load(this, instance_)), E_ABORT);
  return loaded_[index] = view;
}

void ModuleFrame::Show(std::size_t index) {
  HideActive();
  active_ = Load(index);
  WindowOf(active_)->ShowWindow(true);
  const HRESULT hr = active_->Activate();
  if (FAILED(hr)) HideActive();
  com::Check(hr);
  WindowOf(active_)->SetFocus();
}

void ModuleFrame::HideActive() {
  if (!active_) return;
  const com::ErrorInfoKeeper keeper;
  com::Ignore(active_->Deactivate());
  if (HWND view = WindowOf(active_)) view->ShowWindow(false);
  active_ = nullptr;
  menu_.clear();
  tools_.clear();
}

bool ModuleFrame::CanLeave() const { return !active_ || active_->QueryViewState() == S_OK; }

void ModuleFrame::UnloadAll() {
  HideActive();
  for (const auto& [index, service] : std::exchange(loaded_, {})) com::Ignore(service->Unload());
}

HRESULT ModuleFrame::GetWindow(HWND* window) { return com::Store(window, &window_); }

HRESULT ModuleFrame::SetMenu(const ui::Menu& menu) {
  return com::Guarded([&] { menu_ = menu; });
}

HRESULT ModuleFrame::SetTools(const ui::Menu& tools) {
  return com::Guarded([&] { tools_ = tools; });
}

HRESULT ModuleFrame::OpenService(const CLSID& clsid, const Variant& /*parameter*/) {
  return com::Guarded([&] {
    const auto module = std::ranges::find(kModules, clsid, &ModuleEntry::service);
    com::Require(module != std::end(kModules), E_INVALIDARG);
    const UINT command = kCmdFirstModule + static_cast<UINT>(module - kModules);
    window_.Post([&window = window_, command] { window.SendCommand(command); });
  });
}

}  // namespace app
