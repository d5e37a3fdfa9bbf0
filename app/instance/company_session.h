#pragma once

#include <memory>
#include <span>

#include "app/instance/factory/id_source.h"
#include "app/instance/factory/object_reader.h"
#include "app/instance/user.h"
#include "platform/tsql/session.h"

namespace app {

// What one running program holds in its company: the connections, the user and its row in pd_Sesja. Failures
// are raised.
class CompanySession {
 public:
  // Lets the user in only with his password, when he has one (see User::CheckPassword).
  CompanySession(std::shared_ptr<tsql::Server> server, TextView company, TextView login,
                 const std::optional<CString>& password);
  CompanySession(const CompanySession&) = delete;
  CompanySession& operator=(const CompanySession&) = delete;
  // Rolls an open transaction back, gives up all locks and closes the connections.
  ~CompanySession();

  const CString& company() const { return company_; }
  const User& user() const { return user_; }
  IdSource& ids() { return ids_; }
  ObjectReader& reader() { return reader_; }

  const _ConnectionPtr& active() const { return active_; }
  const _ConnectionPtr& select() const { return select_; }
  // A session of its own, made at the first call, which first clears the locks of processes that have died.
  const _ConnectionPtr& LockConnection();
  _ConnectionPtr NewConnection() const;

 private:
  // A table whose rows belong to sessions, by the column of their numbers.
  struct SessionRows {
    TextView table;
    TextView spid_column;
  };
  static constexpr SessionRows kLocks{L"drv_blokada", L"spid"};
  static constexpr SessionRows kSessions{L"pd_Sesja", L"ss_spid"};
  void RemoveRowsOfDeadSessions(const _ConnectionPtr& connection, std::span<const SessionRows> tables);

  std::shared_ptr<tsql::Server> server_;
  CString company_;
  std::shared_ptr<tsql::Session> session_;
  _ConnectionPtr active_;
  _ConnectionPtr select_;
  // Made once asked for.
  _ConnectionPtr lock_;
  User user_;
  IdSource ids_;
  ObjectReader reader_;
};

}  // namespace app
