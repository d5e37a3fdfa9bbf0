#include "module/host/locks/object_lock.h"

#include <chrono>

#include "module/host/locks/unseen_objects.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"

namespace {

constexpr std::chrono::seconds kSectionTimeout{5};

bool IsKeyTaken(HRESULT hr) { return hr == DB_E_INTEGRITYVIOLATION || hr == DB_E_ERRORSINCOMMAND; }

// Gender agreement rules out putting the object's name first, so the name stands beside the word "Obiekt".
CString HeldBy(const LockOwner& holder, TextView object_name = {}) {
  if (object_name.empty()) return CDrvSmartMessage(kErrObjectLocked).Format(holder.user, holder.workstation);
  return base::Format(L"Obiekt „%ls” jest zablokowany przez użytkownika %ls na stanowisku %ls.", object_name,
                      holder.user, holder.workstation);
}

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

CString CFlgObjectLock::GetErrorMessage(TextView object_name) const {
  if (refusal_ && refusal_->holder) return HeldBy(*refusal_->holder, object_name);
  return !refusal_ || refusal_->message.empty() ? L"Nie można zablokować obiektu." : refusal_->message;
}

HRESULT CFlgObjectLock::Lock(const LockHolder& holder, LONG type, LONG id, LONG extra) {
  if (IsLocked()) return S_OK;
  return com::Guarded([&] {
    const auto section = EnterLockSection();
    type_ = type;
    id_ = id;
    extra_ = extra;
    refusal_.reset();
    if (UnseenObjects::Instance().IsHeld(type, id, extra)) return RefuseHeldHere(holder);
    try {
      Execute(holder.connection,
              L"INSERT INTO drv_blokada (obid, obextra, obtype, workstation, username) "
              L"VALUES (%ld, %ld, %ld, '%ls', '%ls')",
              id, extra, type, SqlOkStringW(holder.workstation), SqlOkStringW(holder.user));
    } catch (const _com_error& error) {
      if (!IsKeyTaken(error.Error())) throw;
      return Refuse(holder.connection);
    }
    connection_ = holder.connection;
    has_row_ = true;
    UnseenObjects::Instance().Locked(type, id, extra);
    return S_OK;
  });
}

void CFlgObjectLock::HoldUnseen(_Connection* connection, LONG type, LONG id, LONG extra) {
  Hold(connection, type, id, false, extra);
}

void CFlgObjectLock::Hold(_Connection* connection, LONG type, LONG id, bool with_row, LONG extra) {
  connection_ = connection;
  has_row_ = with_row;
  type_ = type;
  id_ = id;
  extra_ = extra;
  if (!with_row) UnseenObjects::Instance().Hold(type, id, extra);
}

std::optional<LockOwner> CFlgObjectLock::FindHolder(_Connection* connection) const {
  const _RecordsetPtr holder = Select(
      connection,
      L"SELECT workstation, username, uz_Imie, uz_Nazwisko FROM drv_blokada LEFT JOIN pd_Uzytkownik ON "
      L"uz_Identyfikator = username WHERE obid=%ld AND obextra=%ld AND obtype=%ld",
      id_, extra_, type_);
  if (holder->IsEOF()) return std::nullopt;
  const CString full_name =
      base::Trim(holder->GetValue(2).TextOr(L"") + L" " + holder->GetValue(3).TextOr(L""));
  return LockOwner{.user = full_name.empty() ? holder->GetValue(1).TextOr(L"") : full_name,
                   .workstation = holder->GetValue(0).TextOr(L"")};
}

std::optional<CString> CFlgObjectLock::DescribeHolder(_Connection* connection) const {
  const std::optional<LockOwner> holder = FindHolder(connection);
  return holder ? std::optional(HeldBy(*holder)) : std::nullopt;
}

// The key was taken a moment ago; a holder who has let go since is still someone else.
HRESULT CFlgObjectLock::Refuse(_Connection* connection) {
  refusal_ = std::make_unique<Refusal>(CDrvSmartMessage(failure_code_).Format());
  if (failure_code_ == kErrObjectLocked) refusal_->holder = FindHolder(connection);
  return com::Fail(failure_code_, GetErrorMessage());
}

// The row that the holder would have written names this user on this computer.
HRESULT CFlgObjectLock::RefuseHeldHere(const LockHolder& holder) {
  refusal_ = std::make_unique<Refusal>(CDrvSmartMessage(failure_code_).Format());
  if (failure_code_ == kErrObjectLocked) {
    const _RecordsetPtr user = Select(
        holder.connection, L"SELECT uz_Imie, uz_Nazwisko FROM pd_Uzytkownik WHERE uz_Identyfikator = '%ls'",
        SqlOkStringW(holder.user));
    const CString full_name =
        user->IsEOF() ? CString()
                      : base::Trim(user->GetValue(0).TextOr(L"") + L" " + user->GetValue(1).TextOr(L""));
    refusal_->holder =
        LockOwner{.user = full_name.empty() ? holder.user : full_name, .workstation = holder.workstation};
  }
  return com::Fail(failure_code_, GetErrorMessage());
}

HRESULT CFlgObjectLock::Unlock() {
  if (!IsLocked()) return S_OK;
  if (!has_row_) {
    UnseenObjects::Instance().Release(type_, id_, extra_);
    connection_ = nullptr;
    return S_OK;
  }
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
