#include "module/host/locks/multi_lock.h"

#include <utility>

#include "module/host/locks/unseen_objects.h"

#include "platform/ado/row_store.h"
#include "platform/tessaran/sql.h"
#include "platform/tsql/session.h"

namespace {

constexpr std::size_t kLocksPerStatement = 100;
// As the columns of drv_blokada hold them.
constexpr tsql::Type kIdType{tsql::TypeKind::kInt};
constexpr tsql::Type kHolderNameType{tsql::TypeKind::kVarChar, 255};

std::span<const LONG> Batch(std::span<const LONG> ids, std::size_t first) {
  return ids.subspan(first, std::min(kLocksPerStatement, ids.size() - first));
}

}  // namespace

CFlgMultiLock::~CFlgMultiLock() {
  const com::ErrorInfoKeeper keeper;
  com::Ignore(UnlockAll());
}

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
    CFlgObjectLock& lock = LockOf(id, extra);
    const HRESULT hr = lock.Lock(holder_, type_, id, extra);
    if (FAILED(hr)) message_ = lock.GetErrorMessage();
    return hr;
  });
}

HRESULT CFlgMultiLock::LockFromRecordset(_Recordset* rs) {
  if (!holder_.connection) return E_FAIL;
  return com::Guarded([&] {
    com::Require(rs, E_POINTER);
    const UnseenObjects& unseen = UnseenObjects::Instance();
    std::vector<LONG> ids;
    // Those that another lock of this process holds without a row are refused one by one.
    std::vector<LONG> held_here;
    for (LONG position = 1, count = rs->GetRecordCount(); position <= count; ++position) {
      const LONG id = rs->GetRows().Value(rs->RowAt(position), 0).LongOr(0);
      CFlgObjectLock& lock = LockOf(id, 0);
      if (lock.IsLocked()) continue;
      if (unseen.IsHeld(type_, id, 0)) {
        held_here.push_back(id);
      } else if (unseen.IsUnseen(query_connection_, type_, id, 0)) {
        lock.Hold(holder_.connection, type_, id, false);
      } else {
        ids.push_back(id);
      }
    }
    bool all_locked = true;
    for (const LONG id : held_here) all_locked = SUCCEEDED(Lock(id)) && all_locked;
    for (std::size_t first = 0; first < ids.size(); first += kLocksPerStatement) {
      if (LockTogether(Batch(ids, first))) continue;
      for (const LONG id : Batch(ids, first)) all_locked = SUCCEEDED(Lock(id)) && all_locked;
    }
    return all_locked ? S_OK : com::Fail(E_FAIL, message_);
  });
}

// The values go as parameters, so that every batch of a size is one text that needs no scanning.
bool CFlgMultiLock::LockTogether(std::span<const LONG> ids) {
  return SUCCEEDED(com::Guarded([&] {
    const auto section = EnterLockSection();
    CString sql = L"INSERT INTO drv_blokada (obid, obextra, obtype, workstation, username) VALUES ";
    std::vector<tsql::Parameter> parameters;
    parameters.reserve(ids.size() * 5);
    for (const LONG id : ids) {
      sql += parameters.empty() ? L"(?,?,?,?,?)" : L",(?,?,?,?,?)";
      for (const Variant& value :
           {Variant(id), Variant(0), Variant(type_), Variant(holder_.workstation), Variant(holder_.user)}) {
        parameters.push_back({.type = value.vt() == VT_BSTR ? kHolderNameType : kIdType, .value = value});
      }
    }
    holder_.connection->GetSession().Execute(sql, parameters);
    for (const LONG id : ids) LockOf(id, 0).Hold(holder_.connection, type_, id);
  }));
}

void CFlgMultiLock::UnlockTogether(std::span<const LONG> ids, LONG extra) {
  const auto section = EnterLockSection();
  CString sql = L"DELETE FROM drv_blokada WHERE obextra = ? AND obtype = ? AND obid IN (";
  std::vector<tsql::Parameter> parameters{{.type = kIdType, .value = extra},
                                          {.type = kIdType, .value = type_}};
  for (const LONG id : ids) {
    sql += parameters.size() == 2 ? L"?" : L",?";
    parameters.push_back({.type = kIdType, .value = id});
  }
  holder_.connection->GetSession().Execute(sql + L")", parameters);
  for (const LONG id : ids) FindLock(id, extra)->connection_ = nullptr;
}

HRESULT CFlgMultiLock::LockFromQuery(TextView sql) {
  if (!holder_.connection) return E_FAIL;
  return com::Guarded([&] { return LockFromRecordset(Select(query_connection_, sql)); });
}

HRESULT CFlgMultiLock::Unlock(LONG id, LONG extra) {
  CFlgObjectLock* const lock = FindLock(id, extra);
  return lock ? lock->Unlock() : S_OK;
}

HRESULT CFlgMultiLock::UnlockAll() {
  const HRESULT hr = com::Guarded([&] {
    std::map<LONG, std::vector<LONG>> held_by_extra;
    for (const CFlgObjectLock& lock : locks_) {
      if (lock.IsLocked() && lock.has_row_) held_by_extra[lock.extra_].push_back(lock.id_);
    }
    for (CFlgObjectLock& lock : locks_) {
      if (!lock.has_row_) com::Check(lock.Unlock());
    }
    for (const auto& [extra, ids] : held_by_extra) {
      for (std::size_t first = 0; first < ids.size(); first += kLocksPerStatement)
        UnlockTogether(Batch(ids, first), extra);
    }
  });
  return FAILED(hr) ? E_FAIL : S_OK;
}

const CFlgObjectLock* CFlgMultiLock::GetLock(LONG id, LONG extra) const {
  const std::size_t* const place = places_.Find({id, extra});
  return place ? &locks_[*place] : nullptr;
}

CFlgObjectLock* CFlgMultiLock::FindLock(LONG id, LONG extra) {
  return const_cast<CFlgObjectLock*>(std::as_const(*this).GetLock(id, extra));
}

CFlgObjectLock& CFlgMultiLock::LockOf(LONG id, LONG extra) {
  if (CFlgObjectLock* const known = FindLock(id, extra)) return *known;
  // A lock that failed to be filed would be left over unlocked, which gives nothing back.
  CFlgObjectLock& lock = locks_.emplace_back();
  places_.Insert({id, extra}, locks_.size() - 1);
  return lock;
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
