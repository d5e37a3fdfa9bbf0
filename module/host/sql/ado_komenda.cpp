#include "module/host/sql/ado_komenda.h"

void CAdoKomenda::Utworz(_Connection* connection, DataTypeEnum type, LONG size) {
  Przygotuj(connection);
  DodajParametrOutput(type, size);
}

void CAdoKomenda::Przygotuj(_Connection* connection) {
  com::Require(connection, E_POINTER);
  command_ = ado::NewCommand(connection);
  output_ = nullptr;
  input_count_ = 0;
}

void CAdoKomenda::DodajParametrOutput(DataTypeEnum type, LONG size) {
  output_ = command_->AppendParameter(L"Output", type, adParamOutput, size);
}

void CAdoKomenda::DodajParametr(DataTypeEnum type, LONG size, const Variant& value) {
  command_->AppendParameter(L"IN" + std::to_wstring(input_count_++), type, adParamInput, size, value);
}

Variant CAdoKomenda::Wykonaj(TextView text) {
  command_->PutCommandText(text);
  command_->ExecuteNoRecords();
  return output_->GetValue();
}

HRESULT CAdoKomenda::OtworzRS(TextView text) {
  command_->PutCommandText(text);
  return com::Guarded([this] { command_->ExecuteNoRecords(); });
}
