#pragma once

#include "platform/ado/ado.h"

// Runs a query with `?` markers, which take the inputs in the order in which they were added, and gives its
// rows. Failures are raised.
class CAdoKomendaPK {
 public:
  CAdoKomendaPK(_Connection* connection, TextView text);

  CAdoKomendaPK& DodajParametr(DataTypeEnum type, LONG size, const Variant& value);
  CAdoKomendaPK& DodajParametr(LONG value) { return DodajParametr(adInteger, sizeof(LONG), value); }
  // Read-only, on its first row.
  _RecordsetPtr OtworzRS() { return command_->Execute(); }

 private:
  _CommandPtr command_;
};
