#include "module/host/lists/flg_instynkt.h"

#include "platform/tessaran/sql.h"

HRESULT CComFlgInstynkt::Init(IUnknown* instance, const Variant& context) {
  if (!instance) return E_INVALIDARG;
  return com::Guarded([&] {
    context_ = context;
    host_ = instance;
    connection_ = SelectConnection(instance);
    if (!list_) list_ = ado::NewRecordset();
  });
}

HRESULT CComFlgInstynkt::GetList(_RecordsetPtr* rows) {
  if (!rows) return E_INVALIDARG;
  *rows = list_;
  return list_ ? S_OK : E_POINTER;
}

HRESULT CComFlgInstynkt::get_TextColumn(LONG* column) {
  return com::Store(column, TextColumn(), E_INVALIDARG);
}

HRESULT CComFlgInstynkt::Open(TextView typed, LONG most) {
  return com::Guarded([&] {
    com::Require(list_, E_POINTER);
    com::Check(OpenRS(connection_, list_, BuildQuery(typed, most), adOpenKeyset, adLockReadOnly));
    list_->PutRefActiveConnection(nullptr);
  });
}

HRESULT CComFlgInstynkt::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == IFlgInstynkt::kIid || iid == IFlgList::kIid ? S_OK : S_FALSE;
}
