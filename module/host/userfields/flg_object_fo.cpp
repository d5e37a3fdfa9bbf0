#include "module/host/userfields/flg_object_fo.h"

#include <functional>

namespace {

// The component in which users define their objects.
constexpr TextView kConfigurationProgId = L"Konfiguracja.CoFactoryObject.1";

}  // namespace

CComFlgObjectFO::CComFlgObjectFO(const FlgObjectClass& object_class) : CComFlgObject(object_class) {
  if (CRtInstance::IsERP() && SprawdzProfilProduktow(CRtInstance::GetDataFactory(), kConfigurationProgId)) {
    fo_helper_.emplace(*this);
  }
}

template <class Step>
HRESULT CComFlgObjectFO::RunFoStep(Step step) {
  return fo_helper_ ? com::Guarded([&] { std::invoke(step, *fo_helper_); }) : S_OK;
}

HRESULT CComFlgObjectFO::InitNew(const Variant&) { return RunFoStep(&CFoHelper::InitNew); }
HRESULT CComFlgObjectFO::PostFetch(const Variant&) { return RunFoStep(&CFoHelper::PostFetch); }
HRESULT CComFlgObjectFO::PostDuplicate(const Variant&) { return RunFoStep(&CFoHelper::PostDuplicate); }
HRESULT CComFlgObjectFO::OnLocked() { return RunFoStep(&CFoHelper::OnEdit); }
HRESULT CComFlgObjectFO::OnUnlocked() { return RunFoStep(&CFoHelper::OnEndEdit); }
HRESULT CComFlgObjectFO::OnValidate() { return RunFoStep(&CFoHelper::OnValidate); }

HRESULT CComFlgObjectFO::AfterUpdate() {
  const HRESULT hr = RunFoStep(&CFoHelper::AfterUpdate);
  return FAILED(hr) ? hr : CComFlgObject::AfterUpdate();
}

HRESULT CComFlgObjectFO::BeforeDelete() {
  const HRESULT hr = RunFoStep(&CFoHelper::BeforeDelete);
  return FAILED(hr) ? hr : CComFlgObject::BeforeDelete();
}

// An object with attached definitions cannot be loaded (see CFoHelper), so no key matches.
HRESULT CComFlgObjectFO::GetFoFieldValue(const Variant& /*key*/, Variant* /*value*/) {
  return fo_helper_ ? kErrUserFieldNotFound : E_NOTIMPL;
}
