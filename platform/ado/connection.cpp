#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"
#include "platform/ado/execution.h"
#include "platform/ado/recordset/recordset.h"
#include "platform/base/text.h"
#include "platform/tsql/session.h"

namespace ado {
namespace {

class Connection final : public com::Dispatched<com::Implements<_Connection>> {
 public:
  explicit Connection(std::shared_ptr<tsql::Session> session) : session_(std::move(session)) {}

  _RecordsetPtr Execute(TextView sql) override { return Wrap(sql, GetSession().Execute(sql)); }
  LONG ExecuteNoRecords(TextView sql) override { return RowsAffected(GetSession().Execute(sql)); }

  void BeginTrans() override {
    if (InTransaction()) Refuse(XACT_E_XTIONEXISTS);
    GetSession().Begin();
  }

  void CommitTrans() override {
    if (!InTransaction()) Refuse(XACT_E_NOTRANSACTION);
    GetSession().Commit();
  }

  void RollbackTrans() override {
    if (!InTransaction()) Refuse(XACT_E_NOTRANSACTION);
    GetSession().Rollback();
  }

  bool InTransaction() override { return session_ && session_->TransactionCount() > 0; }

  LONG GetCommandTimeout() override { return timeout_seconds_; }

  void PutCommandTimeout(LONG seconds) override {
    if (seconds < 0) Refuse(adErrInvalidArgument);
    timeout_seconds_ = seconds;
  }

  CString GetDefaultDatabase() override { return GetSession().Database(); }

  Variant GetProperty(TextView name) override {
    RequireCatalog(name);
    return GetDefaultDatabase();
  }

  void PutProperty(TextView name, const Variant& value) override {
    RequireCatalog(name);
    const CString database = PlainValue(value).ToText();
    GetSession().Execute(L"USE [" + base::Replace(database, L"]", L"]]") + L']');
  }

  tsql::Session& GetSession() override {
    if (!IsOpen()) Refuse(adErrObjectClosed);
    session_->SetCommandTimeout(WaitOf(timeout_seconds_));
    return *session_;
  }

  bool IsOpen() override { return session_ != nullptr; }

  void Close() override {
    if (!IsOpen()) Refuse(adErrObjectClosed);
    session_.reset();
  }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"Execute", &Connection::ExecuteForScript),
        com::Method(L"BeginTrans", &Connection::BeginTrans),
        com::Method(L"CommitTrans", &Connection::CommitTrans),
        com::Method(L"RollbackTrans", &Connection::RollbackTrans),
        com::Get(L"CommandTimeout", &Connection::GetCommandTimeout),
        com::Put(L"CommandTimeout", &Connection::PutCommandTimeout),
        com::Get(L"DefaultDatabase", &Connection::GetDefaultDatabase),
        com::Get(L"State", [](Connection& self) { return self.IsOpen() ? adStateOpen : adStateClosed; }),
        // A script only borrows the program's connections, so its Close must leave them open.
        com::Method(L"Close", [](Connection&) {}),
    };
    return table;
  }

 private:
  _RecordsetPtr ExecuteForScript(TextView text, Variant& affected, std::optional<LONG> options) {
    const CString sql = BatchText(text, CommandTypeIn(options));
    std::vector<tsql::Result> results = GetSession().Execute(sql);
    ReportAffected(results, affected);
    return Wrap(sql, std::move(results));
  }

  static void RequireCatalog(TextView property) {
    if (!base::EqualsNoCase(property, L"Current Catalog")) RefuseName(property);
  }

  _RecordsetPtr Wrap(TextView sql, std::vector<tsql::Result> results) {
    const auto recordset = com::Make<Recordset>();
    recordset->Load({.text = sql, .connection = this}, std::move(results));
    return recordset;
  }

  std::shared_ptr<tsql::Session> session_;
  LONG timeout_seconds_ = kDefaultTimeoutSeconds;
};

}  // namespace

_ConnectionPtr Connect(std::shared_ptr<tsql::Session> session) {
  com::Require(session, E_POINTER);
  return com::Make<Connection>(std::move(session));
}

}  // namespace ado
