#include "module/host/lists/flg_lookup.h"

#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/recordsets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"

namespace {

constexpr LONG kNameLength = 256;

}  // namespace

HRESULT CComFlgLookup::Init(IUnknown* instance, const Variant& context) {
  if (!instance) return E_INVALIDARG;
  return com::Guarded([&] {
    host_ = instance;
    context_ = context;
    CreateList();
    notices_.emplace(instance, [this](const CLSID& clsid, ObjectChange change, const Variant& id) {
      com::Ignore(Refresh(clsid, change, id));
    });
  });
}

void CComFlgLookup::CreateList() {
  if (list_->IsOpen()) return;
  list_->AppendField(L"ID", adInteger, sizeof(LONG));
  list_->AppendField(L"Nazwa", adVarChar, kNameLength);
  AppendColumns(*list_);
  list_->OpenFabricated();
}

void CComFlgLookup::ClearList() {
  CreateList();
  for (_Recordset& row : CRsRange(list_)) row.Delete();
}

HRESULT CComFlgLookup::GetList(_RecordsetPtr* rows) { return com::Store(rows, list_, E_INVALIDARG); }

HRESULT CComFlgLookup::get_SearchText(CString* text) { return com::Store(text, search_text_, E_INVALIDARG); }

HRESULT CComFlgLookup::put_SearchText(TextView text) {
  return com::Guarded([&] { search_text_ = text; });
}

HRESULT CComFlgLookup::SetShowHook(IFlgTv2Events* hook, LONG value) {
  show_hook_ = hook;
  show_hook_value_ = value;
  return S_OK;
}

HRESULT CComFlgLookup::GetWindow(HWND* window) {
  const bool exists = window_ && window_->AsWindow().IsWindow();
  return com::Store(window, exists ? &window_->AsWindow() : nullptr, E_INVALIDARG);
}

HRESULT CComFlgLookup::Show(IUnknown* parent) {
  return com::Guarded([&] {
    ClearList();
    observer_ = com::Query<IFlgLookupCallback>(parent);
    const base::ScopeExit forget_observer([this] { observer_ = nullptr; });

    if (show_hook_) {
      const HRESULT hr = show_hook_->OknoListyZdarzenia_PrzedOtwarciemInterfejsu(show_hook_value_);
      if (FAILED(hr) || hr == S_FALSE) return hr;
    }
    const int result = ShowDialog(WindowOf(com::Query<IFlgWnd>(parent)));
    if (show_hook_) com::Check(show_hook_->OknoListyZdarzenia_PoZamknieciuInterfejsu());
    return result == IDOK ? S_OK : S_FALSE;
  });
}

HRESULT CComFlgLookup::Refresh(const CLSID& clsid, ObjectChange change, const Variant& id) {
  return com::Guarded([&] {
    if (window_) window_->OnRefresh({clsid, change, id});
  });
}

HRESULT CComFlgLookup::SetRefreshActive(bool active) {
  return com::Guarded([&] {
    const bool was_active = std::exchange(refresh_active_, active);
    if (active && !was_active && window_) window_->RunPendingRefreshes();
  });
}

HRESULT CComFlgLookup::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == IFlgLookup::kIid || iid == IFlgList::kIid || iid == IFlgView::kIid ? S_OK : S_FALSE;
}

IFlgInstancePtr CComFlgLookup::GetInstance() const {
  return host_ ? InstanceOf(host_) : CRtInstance::GetInstance();
}

void CComFlgLookup::AddItem(const Variant& id) {
  CreateList();
  if (list_->GetRecordCount() > 0) {
    list_->MoveFirst();
    list_->Find(base::Format(L"ID=%ld", id.ToLong()));
    if (!list_->IsEOF()) return;
  }
  list_->AddNew();
  list_->PutValue(kIdColumn, id);
  list_->PutValue(kNameColumn, L"");
  list_->Update();
}

void CComFlgLookup::AddRow(_Recordset* row) {
  com::Require(row, E_POINTER);
  AddItem(row->GetValue(kIdColumn));
  FillRow(row);
  if (!AcceptRow(row)) return list_->CancelUpdate();
  list_->Update();
  if (observer_) com::Check(observer_->OnChosen(list_));
}
