// How a data object gets its rows and its lock.

#include "module/host/locks/unseen_objects.h"
#include "module/host/object/flg_object.h"
#include "module/host/reporting/report_error.h"
#include "platform/base/scope_exit.h"
#include "platform/com/activation/classes.h"

void CComFlgObject::ReleaseLockUnlessOn(const Variant& id) {
  if (lock_.IsLocked() && lock_.id() != id.LongOr(kNoId)) com::Check(UnlockItem());
}

void CComFlgObject::StartNewRows(IFlgDataFactory* factory) {
  ForgetOuterSave();
  ReleaseLockUnlessOn(Variant::Null());
  set_factory(factory);
  com::Check(factory->New(this));
  set_state(ObjectState::kNew);
  set_id(Variant::Null());
  duplicated_id_.reset();
  flag_.Forget();
}

HRESULT CComFlgObject::New(IFlgDataFactory* factory, const Variant& parameter) {
  return com::Guarded([&] {
    Admit(factory, ObjectOperation::kCreate, &parameter);
    StartNewRows(factory);
    const HRESULT hr = com::Guarded([&] { return InitNew(parameter); });
    set_id(Variant::Null());
    if (hr != S_OK) set_state(ObjectState::kNone);
    return hr;
  });
}

HRESULT CComFlgObject::Duplicate(IFlgDataFactory* factory, const Variant& source_id) {
  return com::Guarded([&] {
    Admit(factory, ObjectOperation::kCreate, nullptr);
    // The argument may be this object's own id, which is about to be cleared.
    const Variant copied_id = source_id.Target();
    const auto source = com::Create<IFlgItem>(GetCLSID());
    com::Check(BeforeDuplicate(source));
    com::Check(source->Fetch(factory, copied_id));

    StartNewRows(factory);
    base::ScopeExit half_copied([this] { set_state(ObjectState::kNone); });
    CopyDataFrom(com::Demand<IFlgDataSet>(source));
    if (HasAttributeHandlers()) {
      duplicated_id_ = Obiekt_PodajRecordset(source)->GetValue(PartInfo(kMainPart).bstrKey).LongOr(0);
    }
    const HRESULT hr = PostDuplicate(copied_id);
    if (SUCCEEDED(hr)) half_copied.Dismiss();
    return hr;
  });
}

HRESULT CComFlgObject::Fetch(IFlgDataFactory* factory, const Variant& id) {
  if (!factory) return E_INVALIDARG;
  const HRESULT result = com::Guarded([&] {
    ForgetOuterSave();
    ReleaseLockUnlessOn(id);
    set_id(id);
    set_state(ObjectState::kRead);
    set_factory(factory);
    duplicated_id_.reset();
    flag_.Forget();
    com::Check(MapDbError(GetCLSID(), IFlgItem::kIid, factory->Select(this), kReadFailedText));
    com::Check(TakeTraceSnapshot());
    AddTrace(oeRead);
    const HRESULT hr = com::Guarded([&] { return PostFetch(Variant(this->id())); });
    return MapDbError(GetCLSID(), IFlgItem::kIid, hr);
  });
  if (FAILED(result)) set_state(ObjectState::kNone);
  return result;
}

void CComFlgObject::Reread() {
  flag_.Forget();
  com::Check(factory()->Resynch(this));
  OnReread();
}

HRESULT CComFlgObject::ResetDataParts() {
  return com::Guarded([this] { ForgetParts(); });
}

HRESULT CComFlgObject::LockItem() {
  return com::Guarded([this] { return LockForEditing(id()); });
}

HRESULT CComFlgObject::LockForOperation() {
  return com::Guarded([this] { return LockForEditing(id(), true); });
}

HRESULT CComFlgObject::AttachAndLock(IFlgDataFactory* factory, const Variant& id) {
  return com::Guarded([&] {
    ForgetOuterSave();
    ReleaseLockUnlessOn(id);
    set_state(ObjectState::kRead);
    set_factory(factory);
    return LockForEditing(id);
  });
}

HRESULT CComFlgObject::LockForEditing(const Variant& id, bool for_operation) {
  com::Check(CheckOperationRight(GetInstance(), ObjectOperation::kEdit, &id));
  if (lock_.IsLocked()) return S_OK;
  if (state() != ObjectState::kRead) return S_FALSE;

  const _ConnectionPtr connection = ActiveConnection(factory());
  const UnseenObjects& unseen = UnseenObjects::Instance();
  if (use_locks_ && class_.lock_type != kObjectNone && for_operation &&
      unseen.IsUnseen(connection, class_.lock_type, id.LongOr(0), class_.lock_extra_id) &&
      !unseen.IsHeld(class_.lock_type, id.LongOr(0), class_.lock_extra_id)) {
    lock_.HoldUnseen(connection, class_.lock_type, id.LongOr(0), class_.lock_extra_id);
  } else if (use_locks_ && class_.lock_type != kObjectNone) {
    const HRESULT hr = LockObject(lock_, factory(), class_.lock_type, id.LongOr(0), class_.lock_extra_id);
    if (hr == kErrObjectLocked)
      return ReportErrorText(GetCLSID(), IFlgItem::kIid, hr, lock_.GetErrorMessage(LockNameOf(id)));
    if (FAILED(hr)) return ReportError(GetCLSID(), IFlgItem::kIid, hr, {lock_.GetErrorMessage()});
  }

  set_state(ObjectState::kEditing);
  const HRESULT hr = com::Guarded([this] { return OnLocked(); });
  if (FAILED(hr)) {
    const com::ErrorInfoKeeper keeper;
    set_state(ObjectState::kNone);
    com::Ignore(lock_.Unlock());
  }
  return hr;
}

// An object that was attached by its id alone may hold no row of that id to take its name from.
CString CComFlgObject::LockNameOf(const Variant& id) {
  const com::ErrorInfoKeeper keeper;
  CString name;
  com::Ignore(com::Guarded([&] {
    if (GetPartKeyValue(kMainPart).LongOr(0) == id.LongOr(0)) name = GetLockName();
  }));
  return name;
}

HRESULT CComFlgObject::UnlockItem() {
  set_state(ObjectState::kRead);
  const HRESULT hr = com::Guarded([this] {
    com::Check(lock_.Unlock());
    return OnUnlocked();
  });
  if (FAILED(hr)) set_state(ObjectState::kNone);
  return hr;
}

HRESULT CComFlgObject::Validate() {
  ResetFirstError();
  return com::Guarded([this] { return OnValidate(); });
}
