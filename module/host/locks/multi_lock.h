#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <utility>

#include "module/host/locks/object_lock.h"
#include "platform/base/flat_table.h"
#include "platform/tessaran/instance.h"

// The locks that one operation holds on objects of one type. Destruction gives them all back.
class CFlgMultiLock {
 public:
  CFlgMultiLock() = default;
  CFlgMultiLock(CFlgMultiLock&&) = default;
  ~CFlgMultiLock();

  // Until this has succeeded, locking answers E_FAIL.
  HRESULT Init(IFlgDataFactory* factory, LONG type);

  HRESULT Lock(LONG id, LONG extra = 0);
  // Locks the id in the first column of every row, without moving the recordset. A refusal
  // does not stop the walk; it makes the answer E_FAIL, described by the lock's message.
  HRESULT LockFromRecordset(_Recordset* rs);
  HRESULT LockFromQuery(TextView sql);

  HRESULT Unlock(LONG id, LONG extra = 0);
  // Stops at the first failure, with E_FAIL.
  HRESULT UnlockAll();

  // Null unless Lock was tried for the object.
  const CFlgObjectLock* GetLock(LONG id, LONG extra = 0) const;
  // The message of the last lock that failed.
  const CString& GetErrorMessage() const { return message_; }

 private:
  // All of them or none. Each lock statement is committed by itself, which costs far more than its rows do.
  bool LockTogether(std::span<const LONG> ids);
  void UnlockTogether(std::span<const LONG> ids, LONG extra);
  // The lock of the object, made where there was none.
  CFlgObjectLock& LockOf(LONG id, LONG extra);
  CFlgObjectLock* FindLock(LONG id, LONG extra);

  LockHolder holder_;
  _ConnectionPtr query_connection_;
  LONG type_ = 0;
  using Key = std::pair<LONG, LONG>;  // the id and the extra
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return static_cast<std::size_t>(static_cast<std::uint32_t>(key.first)) * 0x9E3779B97F4A7C15 ^
             static_cast<std::uint32_t>(key.second);
    }
  };
  // An operation may lock tens of thousands of objects, and gives all back together: the locks lie side by
  // side in the order in which they were first asked for, and `places_` finds each by its object.
  std::deque<CFlgObjectLock> locks_;
  base::FlatTable<Key, std::size_t, KeyHash> places_;
  CString message_;
};

// The locks that one operation holds on objects of any type. Destruction gives them all back.
class CFlgLockManager {
 public:
  explicit CFlgLockManager(IFlgDataFactory* factory) : factory_(factory) {}

  HRESULT Lock(LONG type, LONG id, LONG extra = 0);
  // The message of the last lock that failed.
  const CString& GetErrorMessage() const { return message_; }

 private:
  com::Ptr<IFlgDataFactory> factory_;
  std::map<LONG, CFlgMultiLock> locks_by_type_;
  CString message_;
};
