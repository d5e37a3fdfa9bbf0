#pragma once

#include <boost/shared_ptr.hpp>

#include "platform/ado/ado.h"

namespace Tools::Sql {

// Plain SQL over one connection, for code outside a data object. Failures are raised, except by the members
// that answer a truth value. Commands and recordsets may outlive the service.
class IUslugiSql {
 public:
  virtual ~IUslugiSql() = default;

  virtual _RecordsetPtr OtworzRecordsetDoOdczytu(TextView sql) = 0;
  // These two raise E_UNEXPECTED when the connection is closed.
  virtual _CommandPtr UtworzKomende(TextView sql) = 0;
  virtual _CommandPtr UtworzKomendeProcedury(TextView procedure) = 0;

  virtual void DodajParametr(_Command* command, TextView name, DataTypeEnum type, LONG size,
                             const Variant& value) = 0;
  virtual _ParameterPtr DodajParametrWejsciowy(_Command* command, TextView name, DataTypeEnum type, LONG size,
                                               const Variant& value) = 0;
  virtual _ParameterPtr DodajParametrWyjsciowy(_Command* command, TextView name, DataTypeEnum type,
                                               LONG size) = 0;
  // A null parameter gives false, and takes no value.
  virtual bool PobierzWartosc(_Parameter* parameter, Variant* value) = 0;
  virtual void UstawWartosc(_Parameter* parameter, const Variant& value) = 0;

  virtual bool Wykonaj(_Command* command) = 0;
  // Also false, with `count` untouched, when the command reports no number of rows.
  virtual bool WykonajPodajLiczbeRekordow(_Command* command, LONG* count) = 0;
  virtual _RecordsetPtr OtworzRecordset(_Command* command, CursorTypeEnum cursor, LockTypeEnum lock) = 0;
  // Whether the command parses. It is not run.
  virtual bool SprawdzSkladnie(_Command* command) = 0;
};

// The service over the running instance's connection.
boost::shared_ptr<IUslugiSql> UtworzUslugiSql();

}  // namespace Tools::Sql
