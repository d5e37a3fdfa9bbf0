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
      user_(select_, login),
      ids_(active_),
      reader_(active_) {
  user_.CheckPassword(password);
  // The session's own connection writes its row, since the tables of sessions wait for no transaction and
  // none is open yet: the connection for locks is made only once a lock is asked for.
  RemoveRowsOfDeadSessions(active_, std::array{kLocks, kSessions});
  Execute(active_,
          L"INSERT INTO pd_Sesja (ss_spid, ss_apid, ss_IdUzytkownika, ss_Stanowisko) VALUES (%ld, %ld, %ld, "
          L"'%ls')",
          session_->Spid(), kProductKalvero, user_.id(), SqlOkStringW(DrvGetComputerName()));
}

// Rows that cannot be removed now are removed by the next program, which finds these sessions gone.
CompanySession::~CompanySession() {
  const com::ErrorInfoKeeper keeper;
  com::Ignore(com::Guarded([this] {
    if (active_->InTransaction()) active_->RollbackTrans();
    if (lock_) Execute(lock_, L"DELETE FROM drv_blokada WHERE spid = @@spid");
    Execute(active_, L"DELETE FROM pd_Sesja WHERE ss_spid = %ld", session_->Spid());
  }));
  for (const _ConnectionPtr& connection : {active_, select_, lock_}) {
    if (connection) com::Ignore(com::Guarded([&] { connection->Close(); }));
  }
}

const _ConnectionPtr& CompanySession::LockConnection() {
  if (!lock_) lock_ = NewConnection();
  RemoveRowsOfDeadSessions(lock_, std::array{kLocks});
  return lock_;
}

_ConnectionPtr CompanySession::NewConnection() const { return ado::Connect(server_->Connect(company_)); }

// Steps through the index from session to session, because one of them may hold very many rows. The first
// session of each table is asked for in one query.
void CompanySession::RemoveRowsOfDeadSessions(const _ConnectionPtr& connection,
                                              std::span<const SessionRows> tables) {
  const auto next_after = [](const SessionRows& rows, LONG spid) {
    return base::Format(L"(SELECT MIN(%ls) FROM %ls WHERE %ls > %ld)", rows.spid_column, rows.table,
                        rows.spid_column, spid);
  };
  CString first = L"SELECT ";
  for (std::size_t i = 0; i < tables.size(); ++i) first += (i > 0 ? L", " : L"") + next_after(tables[i], 0);
  const _RecordsetPtr firsts = connection->Execute(first);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const SessionRows& rows = tables[i];
    for (Variant spid = firsts->GetValue(static_cast<LONG>(i)); !spid.IsNull();
         spid = SelectValue(connection, L"SELECT %ls", next_after(rows, spid.ToLong()))) {
      if (!server_->IsAlive(spid.ToLong())) {
        Execute(connection, L"DELETE FROM %ls WHERE %ls = %ld", rows.table, rows.spid_column, spid.ToLong());
      }
    }
  }
}

}  // namespace app
