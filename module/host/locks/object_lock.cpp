#include "module/host/locks/object_lock.h"

#include <chrono>

#include "platform/tessaran/instance.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"

namespace {

constexpr std::chrono::seconds kSectionTimeout{5};

bool IsKeyTaken(HRESULT hr) { return hr == DB_E_INTEGRITYVIOLATION || hr == DB_E_ERRORSINCOMMAND; }

}  // namespace

std::unique_lock<CRtCriticalSection> EnterLockSection() {
  static CRtCriticalSection section;
  std::unique_lock entered(section, kSectionTimeout);
  com::Require(entered.owns_lock(), kErrLockTimeout);
  return entered;
}

LockHolder LockHolder::Of(IFlgDataFactory* factory) {
  return {LockConnection(factory), DrvGetComputerName(), CurrentUserName(factory)};
}

CFlgObjectLock::~CFlgObjectLock() {
  if (!IsLocked()) return;
  const com::ErrorInfoKeeper keeper;
  com::Ignore(Unlock());
}

CString CFlgObjectLock::GetErrorMessage() const {
  return message_.empty() ? L"Nie można zablokować obiektu." : message_;
}

HRESULT CFlgObjectLock::Lock(const LockHolder& holder, LONG type, LONG id, LONG extra) {
  if (IsLocked()) return S_OK;
  return com::Guarded([&] {
    const auto section = EnterLockSection();
    type_ = type;
    id_ = id;
    extra_ = extra;
    message_.clear();
    try {
      Execute(holder.connection,
              L"INSERT INTO drv_blokada (obid, obextra, obtype, workstation, username) "
              L"VALUES (%ld, %ld, %ld, '%ls', '%ls')",
              id, extra, type, SqlOkStringW(holder.workstation), SqlOkStringW(holder.user));
    } catch (const _com_error& error) {
      if (!IsKeyTaken(error.Error())) throw;
      return Refuse(holder.connection, error);
    }
    connection_ = holder.connection;
    return S_OK;
  });
}

void CFlgObjectLock::Hold(_Connection* connection, LONG type, LONG id) {
  connection_ = connection;
  type_ = type;
  id_ = id;
}

std::optional<CString> CFlgObjectLock::DescribeHolder(_Connection* connection) const {
  const _RecordsetPtr holder =
      Select(connection,
             L"SELECT workstation, username FROM drv_blokada WHERE obid=%ld AND obextra=%ld AND obtype=%ld",
             id_, extra_, type_);
  if (holder->IsEOF()) return std::nullopt;
  return CDrvSmartMessage(kErrObjectLocked)
      .Format(holder->GetValue(1).TextOr(L""), holder->GetValue(0).TextOr(L""));
}

HRESULT CFlgObjectLock::Refuse(_Connection* connection, const _com_error& cause) {
  message_ = cause.Description();
  if (failure_code_ == kErrObjectLocked) message_ = DescribeHolder(connection).value_or(message_);
  return com::Fail(failure_code_, GetErrorMessage());
}

HRESULT CFlgObjectLock::Unlock() {
  if (!IsLocked()) return S_OK;
  return com::Guarded([&] {
    const auto section = EnterLockSection();
    Execute(connection_, L"DELETE FROM drv_blokada WHERE obid = %ld AND obextra = %ld AND obtype = %ld", id_,
            extra_, type_);
    connection_ = nullptr;
  });
}

HRESULT LockObject(CFlgObjectLock& lock, IFlgDataFactory* factory, LONG type, LONG id, LONG extra) {
  return com::Guarded([&] { return lock.Lock(LockHolder::Of(factory), type, id, extra); });
}
