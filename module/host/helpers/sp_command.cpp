#include "module/host/helpers/sp_command.h"

void SpCommand::Create(_Connection* connection, TextView procedure) {
  command_ = nullptr;
  com::Require(connection, E_POINTER);
  const _CommandPtr command = ado::NewCommand(connection, procedure, adCmdStoredProc);
  command->RefreshParameters();
  command_ = command;
}

_RecordsetPtr SpCommand::UtworzRecordsetKlienta(LockTypeEnum lock) {
  const _RecordsetPtr rs = command_->Execute(lock);
  rs->PutRefActiveConnection(nullptr);
  return rs;
}
