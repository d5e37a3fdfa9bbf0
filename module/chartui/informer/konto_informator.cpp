#include "module/chartui/informer/konto_informator.h"

#include "module/chartui/informer/informator_dlg.h"
#include "platform/base/scope_exit.h"

HRESULT CCoKontoInformator::UstawDaty(const Variant& from, const Variant& to, const Variant& as_of) {
  return com::Guarded([&] {
    from_ = from.Target();
    to_ = to.Target();
    as_of_ = as_of.Target();
  });
}

HRESULT CCoKontoInformator::Show(IUnknown* parent) {
  const IFlgInstancePtr instance = CRtInstance::GetInstanceNoAssert();
  if (!instance) return E_INVALIDARG;
  return com::Guarded([&] {
    CInformatorDlg dialog(instance, account_id_, WindowOf(com::Query<IOleWindow>(parent)), allow_edit_);
    dialog.UstawDaty(from_, to_, as_of_);
    const base::ScopeExit restore([this, former = std::exchange(window_, &dialog)] { window_ = former; });
    dialog.DoModal();
  });
}
