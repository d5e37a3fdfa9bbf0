#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "platform/ado/ado.h"
#include "platform/tessaran/errors.h"

struct IFlgDataFactory;

using CRtCriticalSection = std::recursive_timed_mutex;

// Lock statements of one process run one at a time. Raises kErrLockTimeout.
std::unique_lock<CRtCriticalSection> EnterLockSection();

// Who takes a lock, and the connection on which lock rows are written.
struct LockHolder {
  // The current user on this computer. Raises its failures.
  static LockHolder Of(IFlgDataFactory* factory);

  _ConnectionPtr connection;
  CString workstation;
  CString user;
};

// Who holds an object that a Lock could not take.
struct LockOwner {
  // The user's full name, or the login of a user who has none.
  CString user;
  CString workstation;
};

// One row of the lock table, which keeps other workstations from editing an object. Destruction unlocks.
class CFlgObjectLock {
 public:
  // `failure_code` is the answer when someone else holds the object.
  explicit CFlgObjectLock(HRESULT failure_code = kErrObjectLocked) : failure_code_(failure_code) {}
  CFlgObjectLock(const CFlgObjectLock&) = delete;
  CFlgObjectLock& operator=(const CFlgObjectLock&) = delete;
  ~CFlgObjectLock();

  // Both do nothing when there is nothing to do. A failure sets error information.
  HRESULT Lock(const LockHolder& holder, LONG type, LONG id, LONG extra);
  HRESULT Unlock();
  // Holds the lock without a row, for an object that no other session can see yet.
  void HoldUnseen(_Connection* connection, LONG type, LONG id, LONG extra);

  bool IsLocked() const { return connection_ != nullptr; }
  // The object that is locked.
  LONG id() const { return id_; }
  // Why the last Lock failed. With kErrObjectLocked it names the holder and the workstation, and the object
  // by `object_name` when that is given.
  CString GetErrorMessage(TextView object_name = {}) const;
  // After a refused Lock, who holds the object; nothing when nobody does. Raises.
  std::optional<LockOwner> FindHolder(_Connection* connection) const;
  // After a refused Lock, the message that names the holder; nothing when nobody holds the object. Raises.
  std::optional<CString> DescribeHolder(_Connection* connection) const;

 private:
  // It takes and gives back many locks in one statement.
  friend class CFlgMultiLock;

  // Without a row, the lock is held for an object that no other session can see yet.
  void Hold(_Connection* connection, LONG type, LONG id, bool with_row = true, LONG extra = 0);
  HRESULT Refuse(_Connection* connection);
  // Another lock of this process holds the object without a row.
  HRESULT RefuseHeldHere(const LockHolder& holder);

  HRESULT failure_code_;
  // Held only while the row is, or while the object has none because nobody else can see it.
  _ConnectionPtr connection_;
  bool has_row_ = false;
  LONG type_ = 0;
  LONG id_ = 0;
  LONG extra_ = 0;
  // What the last Lock was told, if it was refused; an operation holds many locks that were not.
  struct Refusal {
    CString message;
    // Known after a refusal with kErrObjectLocked.
    std::optional<LockOwner> holder;
  };
  std::unique_ptr<Refusal> refusal_;
};

// Locks an object for the current user on this computer.
HRESULT LockObject(CFlgObjectLock& lock, IFlgDataFactory* factory, LONG type, LONG id, LONG extra = 0);
