#include "module/host/locks/multi_lock.h"

#include "platform/ado/row_store.h"
#include "platform/tessaran/sql.h"

HRESULT CFlgMultiLock::Init(IFlgDataFactory* factory, LONG type) {
  return com::Guarded([&] {
    LockHolder holder = LockHolder::Of(factory);
    query_connection_ = ActiveConnection(factory);
    holder_ = std::move(holder);
    type_ = type;
  });
}

HRESULT CFlgMultiLock::Lock(LONG id, LONG extra) {
  if (!holder_.connection) return E_FAIL;
  return com::Guarded([&] {
    CFlgObjectLock& lock = locks_[{id, extra}];
    const HRESULT hr = lock.Lock(holder_, type_, id, extra);
    if (FAILED(hr)) message_ = lock.GetErrorMessage();
    return hr;
  });
}

HRESULT CFlgMultiLock::LockFromRecordset(_Recordset* rs) {
  if (!holder_.connection) return E_FAIL;
  return com::Guarded([&] {
    com::Require(rs, E_POINTER);
    bool all_locked = true;
    for (LONG position = 1, count = rs->GetRecordCount(); position <= count; ++position) {
      const Variant id = rs->GetRows().Value(rs->RowAt(position), 0);
      if (FAILED(Lock(id.LongOr(0)))) all_locked = false;
    }
    return all_locked ? S_OK : com::Fail(E_FAIL, message_);
  });
}

HRESULT CFlgMultiLock::LockFromQuery(TextView sql) {
  if (!holder_.connection) return E_FAIL;
  return com::Guarded([&] { return LockFromRecordset(Select(query_connection_, sql)); });
}

HRESULT CFlgMultiLock::Unlock(LONG id, LONG extra) {
  const auto found = locks_.find({id, extra});
  return found == locks_.end() ? S_OK : found->second.Unlock();
}

HRESULT CFlgMultiLock::UnlockAll() {
  for (auto& [key, lock] : locks_) {
    if (FAILED(lock.Unlock())) return E_FAIL;
  }
  return S_OK;
}

const CFlgObjectLock* CFlgMultiLock::GetLock(LONG id, LONG extra) const {
  const auto found = locks_.find({id, extra});
  return found == locks_.end() ? nullptr : &found->second;
}

HRESULT CFlgLockManager::Lock(LONG type, LONG id, LONG extra) {
  return com::Guarded([&] {
    if (!locks_by_type_.contains(type)) {
      CFlgMultiLock locks;
      com::Check(locks.Init(factory_, type));
      locks_by_type_.emplace(type, std::move(locks));
    }
    CFlgMultiLock& locks = locks_by_type_.at(type);
    const HRESULT hr = locks.Lock(id, extra);
    if (FAILED(hr)) message_ = locks.GetErrorMessage();
    return hr;
  });
}
