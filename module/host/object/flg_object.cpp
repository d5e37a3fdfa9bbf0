// What a data object says about itself, and what its callers may switch.

#include "module/host/object/flg_object.h"

#include <algorithm>

#include "module/host/object/services/product_profile.h"
#include "module/host/reporting/report_error.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"

namespace {

// The whole of a plain setter.
template <class Member, class Value>
HRESULT Keep(Member& member, const Value& value) {
  member = value;
  return S_OK;
}

}  // namespace

CComFlgObject::CComFlgObject(const FlgObjectClass& object_class)
    : Extends(object_class.data_sets), class_(object_class) {}

LONG CComFlgObject::GetObjectId() {
  if (IsPartLoaded(kMainPart) && !GetRecordset()->IsEOF()) return GetPartKeyValue(kMainPart).LongOr(0);
  return id().IsInteger() ? id().ToLong() : -1;
}

_ConnectionPtr CComFlgObject::PodajPolaczenie() { return factory() ? ActiveConnection(factory()) : nullptr; }

HRESULT CComFlgObject::CheckRight(IFlgInstance* instance, LONG right, const IID& iid) {
  if (!check_rights_ || right == 0 || !instance) return S_OK;
  CString reason;
  const HRESULT hr = instance->CheckPermission(right, &reason);
  return FAILED(hr) ? ReportErrorText(GetCLSID(), iid, hr, reason) : S_OK;
}

HRESULT CComFlgObject::CheckAccessRight(IFlgInstance* instance, LONG access, const IID& iid) {
  if (access == 0 || !instance) return S_OK;
  CString reason;
  const HRESULT hr = instance->CheckAccess(access, &reason);
  return FAILED(hr) ? ReportErrorText(GetCLSID(), iid, hr, reason) : S_OK;
}

HRESULT CComFlgObject::CheckOperationRight(IFlgInstance* instance, ObjectOperation operation,
                                           const Variant*) {
  return CheckRight(instance, class_.rights.For(operation), IFlgItem::kIid);
}

bool CComFlgObject::SprawdzProfilProduktow(IUnknown* source, TextView prog_id) {
  if (!source) source = factory();
  if (!source) return false;
  if (!com::Query<IFlgProductProfiles>(source)) return true;
  if (!prog_id.empty()) return IsInProductProfile(source, prog_id).value_or(false);

  CString own_prog_id;
  if (!in_product_profile_ && SUCCEEDED(ProgIDFromCLSID(GetCLSID(), &own_prog_id))) {
    in_product_profile_ = IsInProductProfile(source, own_prog_id);
  }
  return in_product_profile_.value_or(false);
}

void CComFlgObject::RequireProductProfile(IUnknown* host, const IID& iid) {
  com::Require(host, E_INVALIDARG);
  if (!SprawdzProfilProduktow(host)) com::Raise(ReportError(GetCLSID(), iid, kErrNotInProductProfile));
}

void CComFlgObject::Admit(IFlgDataFactory* factory, ObjectOperation operation, const Variant* id) {
  RequireProductProfile(factory, IFlgItem::kIid);
  com::Check(CheckOperationRight(com::Query<IFlgInstance>(factory), operation, id));
}

LONG CComFlgObject::GetNamedFlags(TextView name, LONG* flags) {
  if (named_flags_mask_ == 0) return 0;
  const auto entry = std::ranges::find(class_.named_flags, name, &NamedFlags::name);
  com::Require(entry != class_.named_flags.end(), E_UNEXPECTED);
  if (flags) *flags = entry->flags;
  return entry->flags & named_flags_mask_;
}

HRESULT CComFlgObject::GetTextDirect(const Variant& id, IFlgDataFactory* factory, CString* text) {
  if (!factory || !text) return E_INVALIDARG;
  return com::Guarded([&] {
    text->clear();
    CString sql;
    com::Check(GetTextDirectSql(id, &sql));
    if (!sql.empty()) *text = SelectValue(ActiveConnection(factory), sql).TextOr(L"");
  });
}

HRESULT CComFlgObject::GetErrorCount(LONG* count) {
  return com::Store(count, static_cast<LONG>(errors().size()), E_INVALIDARG);
}

HRESULT CComFlgObject::GetErrorText(LONG index, CString* text) {
  if (!text) return E_INVALIDARG;
  text->clear();
  if (errors().empty()) return S_FALSE;
  if (index < 0 || index >= std::ssize(errors())) return E_INVALIDARG;
  return com::Store(text, errors()[index].message);
}

HRESULT CComFlgObject::SetDescription(TextView text) {
  return com::Guarded([&] {
    description_ = text;
    com::Ignore(GetInstance()->SetCaption(text));
  });
}

HRESULT CComFlgObject::GetOuterUnknown(com::Ptr<IUnknown>* outer) {
  if (!outer) return E_INVALIDARG;
  *outer = OuterUnknown();
  return *outer ? S_OK : S_FALSE;
}

HRESULT CComFlgObject::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == IFlgItem::kIid || iid == IFlgItemView::kIid ? S_OK : S_FALSE;
}

HRESULT CComFlgObject::IsLocked(bool* locked) { return com::Store(locked, lock_.IsLocked(), E_INVALIDARG); }
HRESULT CComFlgObject::GetClassID(CLSID* clsid) { return com::Store(clsid, GetCLSID(), E_INVALIDARG); }
HRESULT CComFlgObject::GetWindow(HWND* window) { return com::Store(window, window_, E_INVALIDARG); }
HRESULT CComFlgObject::GetItemState(ObjectState* out) { return com::Store(out, state(), E_INVALIDARG); }
HRESULT CComFlgObject::GetObjectType(LONG* type) { return com::Store(type, GetObjectType(), E_INVALIDARG); }
HRESULT CComFlgObject::GetInfoText(CString* text) { return com::Store(text, description_, E_INVALIDARG); }
HRESULT CComFlgObject::GetHostValue(LONG* value) { return com::Store(value, host_values_[0], E_INVALIDARG); }
HRESULT CComFlgObject::GetHostValue2(LONG* value) { return com::Store(value, host_values_[1]); }
HRESULT CComFlgObject::GetHostValue3(LONG* value) { return com::Store(value, host_values_[2]); }

HRESULT CComFlgObject::SetHostValue(LONG value) { return Keep(host_values_[0], value); }
HRESULT CComFlgObject::SetHostValue2(LONG value) { return Keep(host_values_[1], value); }
HRESULT CComFlgObject::SetHostValue3(LONG value) { return Keep(host_values_[2], value); }
HRESULT CComFlgObject::SetUseTransaction(bool use) { return Keep(use_transaction_, use); }
HRESULT CComFlgObject::SetUseLocks(bool use) { return Keep(use_locks_, use); }
HRESULT CComFlgObject::SetCheckRights(bool check) { return Keep(check_rights_, check); }
HRESULT CComFlgObject::ClearItemSwitch() { return Keep(notify_instance_, false); }
HRESULT CComFlgObject::SetReadOnly(bool read_only) { return Keep(read_only_, read_only); }
HRESULT CComFlgObject::SetSecondState(LONG state) { return Keep(second_state_, state); }
HRESULT CComFlgObject::SetLockType(LONG type) { return Keep(class_.lock_type, type); }
HRESULT CComFlgObject::SetSpyKey(LONG type) { return Keep(class_.qx_type, type); }
HRESULT CComFlgObject::SetTemplateKind(LONG kind) { return Keep(class_.template_kind, kind); }
HRESULT CComFlgObject::SetAutoFlag(LONG group) { return Keep(class_.flag_group, group); }

HRESULT CComFlgObject::SetUprawnienia(LONG create, LONG edit, LONG remove, LONG show, LONG print) {
  return Keep(class_.rights, ObjectRights{create, edit, remove, show, print});
}
