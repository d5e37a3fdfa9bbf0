#include "app/instance/company_session.h"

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
  RemoveRowsOfDeadSessions(L"drv_blokada", L"spid");
  RemoveRowsOfDeadSessions(L"pd_Sesja", L"ss_spid");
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
  RemoveRowsOfDeadSessions(L"drv_blokada", L"spid");
  return lock_;
}

_ConnectionPtr CompanySession::NewConnection() const { return ado::Connect(server_->Connect(company_)); }

// Steps through the index from session to session, because one of them may hold very many rows.
void CompanySession::RemoveRowsOfDeadSessions(TextView table, TextView spid_column) {
  const auto next_after = [&](LONG spid) {
    return SelectValue(lock_, L"SELECT MIN(%ls) FROM %ls WHERE %ls > %ld", spid_column, table, spid_column,
                       spid);
  };
  for (Variant spid = next_after(0); !spid.IsNull(); spid = next_after(spid.ToLong())) {
    if (!server_->IsAlive(spid.ToLong())) {
      Execute(lock_, L"DELETE FROM %ls WHERE %ls = %ld", table, spid_column, spid.ToLong());
    }
  }
}

}  // namespace app
