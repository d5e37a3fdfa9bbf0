#pragma once

#include "platform/ado/ado.h"

// A call of a stored procedure, whose parameters go by their names, such as "@IdRoku". Failures are raised;
// before Create every other member raises E_POINTER.
class SpCommand {
 public:
  SpCommand() = default;
  SpCommand(_Connection* connection, TextView procedure) { Create(connection, procedure); }

  void Create(_Connection* connection, TextView procedure);
  void SetParam(TextView name, const Variant& value) { command_->GetParameter(name)->PutValue(value); }
  // An output parameter holds its value once the procedure has run.
  Variant GetParam(TextView name) const { return command_->GetParameter(name)->GetValue(); }

  _RecordsetPtr Execute() { return command_->Execute(); }
  void ExecuteNoRecords() { command_->ExecuteNoRecords(); }
  // The procedure's rows, detached from the connection.
  _RecordsetPtr UtworzRecordsetKlienta(LockTypeEnum lock = adLockReadOnly);

 private:
  _CommandPtr command_;
};
