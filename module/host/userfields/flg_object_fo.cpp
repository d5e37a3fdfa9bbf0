#include "module/host/userfields/flg_object_fo.h"

#include <functional>

namespace {

// The component in which users define their objects.
constexpr TextView kConfigurationProgId = L"Konfiguracja.CoFactoryObject.1";

bool HostCarriesUserObjects() {
  const IFlgInstancePtr instance = CRtInstance::GetInstanceNoAssert();
  return com::Query<IFoHost>(instance) != nullptr;
}

}  // namespace

CComFlgObjectFO::CComFlgObjectFO(const FlgObjectClass& object_class) : CComFlgObject(object_class) {
  if (HostCarriesUserObjects() &&
      SprawdzProfilProduktow(CRtInstance::GetDataFactory(), kConfigurationProgId)) {
    fo_helper_.emplace(*this);
  }
}

CComFlgObjectFO::~CComFlgObjectFO() { DropFieldEvents(); }

template <class Step>
HRESULT CComFlgObjectFO::RunFoStep(Step step) {
  return fo_helper_ ? com::Guarded([&] { step(*fo_helper_); }) : S_OK;
}

void CComFlgObjectFO::StartFieldEvents() {
  DropFieldEvents();
  if (!fo_helper_ || fo_helper_->definitions().empty() || !CRtInstance::IsERP()) return;
  for (LONG index = 0; index < GetFoWatchedTableCount(); ++index) {
    const _RecordsetPtr rs = GetFoWatchedRecordset(index);
    if (!rs) continue;
    field_events_.push_back(
        com::Make<CFactoryObjRecordsetEvents>(rs, GetFoWatchedTableName(index), *fo_helper_));
    field_events_.back()->SetEnabled(true);
  }
}

void CComFlgObjectFO::StopFieldEvents() {
  for (const auto& sink : field_events_) sink->SetEnabled(false);
}

void CComFlgObjectFO::ResumeFieldEvents() {
  for (const auto& sink : field_events_) sink->SetEnabled(true);
}

void CComFlgObjectFO::DropFieldEvents() {
  for (const auto& sink : field_events_) sink->Disconnect();
  field_events_.clear();
}

HRESULT CComFlgObjectFO::InitNew(const Variant&) {
  return RunFoStep([this](CFoHelper& helper) {
    helper.InitNew();
    StartFieldEvents();
  });
}

HRESULT CComFlgObjectFO::PostFetch(const Variant& id) {
  return RunFoStep([&](CFoHelper& helper) {
    helper.PostFetch(id.ToLong());
    StartFieldEvents();
  });
}

HRESULT CComFlgObjectFO::PostDuplicate(const Variant& source_id) {
  return RunFoStep([&](CFoHelper& helper) {
    helper.PostDuplicate(source_id.ToLong());
    StartFieldEvents();
  });
}

void CComFlgObjectFO::OnReread() {
  if (!fo_helper_ || IsNew()) return;
  fo_helper_->PostFetch(id().ToLong());
  // The host keeps its lock, and its objects follow it into editing.
  if (state() == ObjectState::kEditing) fo_helper_->OnEdit();
  StartFieldEvents();
}

HRESULT CComFlgObjectFO::OnLocked() { return RunFoStep(std::mem_fn(&CFoHelper::OnEdit)); }
HRESULT CComFlgObjectFO::OnUnlocked() { return RunFoStep(std::mem_fn(&CFoHelper::OnEndEdit)); }
HRESULT CComFlgObjectFO::OnValidate() { return RunFoStep(std::mem_fn(&CFoHelper::OnValidate)); }

HRESULT CComFlgObjectFO::BeforeUpdate() {
  StopFieldEvents();
  return CComFlgObject::BeforeUpdate();
}

HRESULT CComFlgObjectFO::AfterUpdate() {
  const HRESULT hr = RunFoStep(std::mem_fn(&CFoHelper::AfterUpdate));
  return FAILED(hr) ? hr : CComFlgObject::AfterUpdate();
}

HRESULT CComFlgObjectFO::AfterCommit() {
  const HRESULT hr = CComFlgObject::AfterCommit();
  if (SUCCEEDED(hr)) ResumeFieldEvents();
  return hr;
}

HRESULT CComFlgObjectFO::AfterRollback() {
  const HRESULT hr = CComFlgObject::AfterRollback();
  if (SUCCEEDED(hr)) ResumeFieldEvents();
  return hr;
}

HRESULT CComFlgObjectFO::BeforeDelete() {
  const HRESULT hr = RunFoStep(std::mem_fn(&CFoHelper::BeforeDelete));
  return FAILED(hr) ? hr : CComFlgObject::BeforeDelete();
}

HRESULT CComFlgObjectFO::GetFoFieldValue(const Variant& key, Variant* value) {
  if (!fo_helper_) return E_NOTIMPL;
  return com::Guarded([&] {
    const Variant& wanted = key.Target();
    for (const auto& entry : fo_helper_->definitions()) {
      const bool matches = wanted.vt() == VT_I4 ? entry->definition_id() == wanted.ToLong()
                           : wanted.vt() == VT_BSTR
                               ? entry->definition() && entry->definition()->identifier() == wanted.text()
                               : false;
      if (!matches) continue;
      com::Ptr<IDispatch> script_object;
      com::Check(com::Demand<IFoScriptObject>(entry->component())->GetScriptObject(&script_object));
      return com::Store(value, Variant(script_object));
    }
    return kErrUserFieldNotFound;
  });
}
