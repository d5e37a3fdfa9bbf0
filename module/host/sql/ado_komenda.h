#pragma once

#include "platform/ado/ado.h"

// Runs a batch with `?` markers and reads one value back. The first marker takes the output, the others the
// inputs in the order in which they were added:
//   CAdoKomenda command(connection, adVarChar, 50);
//   command.DodajParametr(id);
//   const Variant number = command.Wykonaj(L"SELECT ? = ko_Nr FROM pk_Borvalin WHERE ko_Id = ?");
// Failures are raised; before Utworz every other member raises E_POINTER.
class CAdoKomenda {
 public:
  CAdoKomenda() = default;
  explicit CAdoKomenda(_Connection* connection, DataTypeEnum type = adInteger, LONG size = sizeof(LONG)) {
    Utworz(connection, type, size);
  }

  // Starts a new command whose output has that type and size.
  void Utworz(_Connection* connection, DataTypeEnum type, LONG size);
  // Starts one whose output is not its first marker: DodajParametrOutput adds that in its turn.
  void Przygotuj(_Connection* connection);
  void DodajParametrOutput(DataTypeEnum type, LONG size);
  void DodajParametr(DataTypeEnum type, LONG size, const Variant& value);
  void DodajParametr(LONG value) { DodajParametr(adInteger, sizeof(LONG), value); }

  // The output; Null when the query matched no row.
  Variant Wykonaj(TextView text);
  // For a batch that gives nothing back. Its failure is answered, not raised.
  HRESULT OtworzRS(TextView text);

 private:
  _CommandPtr command_;
  _ParameterPtr output_;
  LONG input_count_ = 0;
};
