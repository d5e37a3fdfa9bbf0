#include "app/instance/company_session.h"

#include <array>

#include "platform/tessaran/interfaces/markers.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"

namespace app {

CompanySession::CompanySession(std::shared_ptr<tsql::Server> server, TextView company, TextView login,
                               const std::optional<CString>& password)
    : server_(std::move(server)),
      company_(company),
      session_(server_->Connect(company)),
      active_(ado::Connect(session_)),
      select_(ado::Connect(session_)),
      lock_(NewConnection()),
      user_(select_, login),
      ids_(active_),
      reader_(active_) {
  user_.CheckPassword(password);
  RemoveRowsOfDeadSessions(std::array{kLocks, kSessions});
  Execute(lock_,
          L"INSERT INTO pd_Sesja (ss_spid, ss_apid, ss_IdUzytkownika, ss_Stanowisko) VALUES (%ld, %ld, %ld, "
          L"'%ls')",
          session_->Spid(), kProductKalvero, user_.id(), SqlOkStringW(DrvGetComputerName()));
}

// Rows that cannot be removed now are removed by the next program, which finds these sessions gone.
CompanySession::~CompanySession() {
  const com::ErrorInfoKeeper keeper;
  com::Ignore(com::Guarded([this] {
    if (active_->InTransaction()) active_->RollbackTrans();
    Execute(lock_, L"DELETE FROM drv_blokada WHERE spid = @@spid");
    Execute(lock_, L"DELETE FROM pd_Sesja WHERE ss_spid = %ld", session_->Spid());
  }));
  for (const _ConnectionPtr& connection : {active_, select_, lock_}) {
    com::Ignore(com::Guarded([&] { connection->Close(); }));
  }
}

const _ConnectionPtr& CompanySession::LockConnection() {
  RemoveRowsOfDeadSessions(std::array{kLocks});
  return lock_;
}

_ConnectionPtr CompanySession::NewConnection() const { return ado::Connect(server_->Connect(company_)); }

// Steps through the index from session to session, because one of them may hold very many rows. The first
// session of each table is asked for in one query.
void CompanySession::RemoveRowsOfDeadSessions(std::span<const SessionRows> tables) {
  const auto next_after = [](const SessionRows& rows, LONG spid) {
    return base::Format(L"(SELECT MIN(%ls) FROM %ls WHERE %ls > %ld)", rows.spid_column, rows.table,
                        rows.spid_column, spid);
  };
  CString first = L"SELECT ";
  for (std::size_t i = 0; i < tables.size(); ++i) first += (i > 0 ? L", " : L"") + next_after(tables[i], 0);
  const _RecordsetPtr firsts = lock_->Execute(first);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const SessionRows& rows = tables[i];
    for (Variant spid = firsts->GetValue(static_cast<LONG>(i)); !spid.IsNull();
         spid = SelectValue(lock_, L"SELECT %ls", next_after(rows, spid.ToLong()))) {
      if (!server_->IsAlive(spid.ToLong())) {
        Execute(lock_, L"DELETE FROM %ls WHERE %ls = %ld", rows.table, rows.spid_column, spid.ToLong());
      }
    }
  }
}

}  // namespace app
