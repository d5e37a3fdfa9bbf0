#include "module/host/sql/uslugi_sql.h"

#include <boost/make_shared.hpp>

#include "platform/base/scope_exit.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace Tools::Sql {
namespace {

// The number of rows affected, or -1; nothing when the command fails.
std::optional<LONG> TryExecute(const _CommandPtr& command) {
  com::Require(command, E_POINTER);
  std::optional<LONG> affected;
  com::Ignore(com::Guarded([&] { affected = command->ExecuteNoRecords(); }));
  return affected;
}

class CUslugiSqlImpl final : public IUslugiSql {
 public:
  explicit CUslugiSqlImpl(_ConnectionPtr connection) : connection_(std::move(connection)) {}

  _RecordsetPtr OtworzRecordsetDoOdczytu(TextView sql) override { return OpenRSForScan(connection_, sql); }

  _CommandPtr UtworzKomende(TextView sql) override { return NewCommand(sql, adCmdText); }

  _CommandPtr UtworzKomendeProcedury(TextView procedure) override {
    return NewCommand(procedure, adCmdStoredProc);
  }

  void DodajParametr(_Command* command, TextView name, DataTypeEnum type, LONG size,
                     const Variant& value) override {
    DodajParametrWejsciowy(command, name, type, size, value);
  }

  _ParameterPtr DodajParametrWejsciowy(_Command* command, TextView name, DataTypeEnum type, LONG size,
                                       const Variant& value) override {
    com::Require(command, E_POINTER);
    return command->AppendParameter(name, type, adParamInput, size, value);
  }

  _ParameterPtr DodajParametrWyjsciowy(_Command* command, TextView name, DataTypeEnum type,
                                       LONG size) override {
    com::Require(command, E_POINTER);
    return command->AppendParameter(name, type, adParamOutput, size);
  }

  bool PobierzWartosc(_Parameter* parameter, Variant* value) override {
    if (!parameter) return false;
    com::Check(com::Store(value, parameter->GetValue()));
    return true;
  }

  void UstawWartosc(_Parameter* parameter, const Variant& value) override {
    if (parameter) parameter->PutValue(value);
  }

  bool Wykonaj(_Command* command) override { return TryExecute(command).has_value(); }

  bool WykonajPodajLiczbeRekordow(_Command* command, LONG* count) override {
    com::Require(count, E_POINTER);
    const LONG affected = TryExecute(command).value_or(-1);
    if (affected >= 0) *count = affected;
    return affected >= 0;
  }

  // Every recordset is a client-side snapshot, whichever cursor is asked for.
  _RecordsetPtr OtworzRecordset(_Command* command, CursorTypeEnum, LockTypeEnum lock) override {
    com::Require(command, E_POINTER);
    return command->Execute(lock);
  }

  bool SprawdzSkladnie(_Command* command) override {
    Execute(connection_, L"SET PARSEONLY ON;");
    const base::ScopeExit run_again([this] { Execute(connection_, L"SET PARSEONLY OFF;"); });
    return Wykonaj(command);
  }

 private:
  _CommandPtr NewCommand(TextView text, CommandTypeEnum type) const {
    com::Require(connection_ && connection_->IsOpen(), E_UNEXPECTED);
    _CommandPtr command = ado::NewCommand(connection_, text, type);
    command->PutCommandTimeout(connection_->GetCommandTimeout());
    return command;
  }

  _ConnectionPtr connection_;
};

}  // namespace

boost::shared_ptr<IUslugiSql> UtworzUslugiSql() {
  return boost::make_shared<CUslugiSqlImpl>(CRtInstance::GetConnection());
}

}  // namespace Tools::Sql
