#include "module/accounts/queries/ado_komenda_pk.h"

CAdoKomendaPK::CAdoKomendaPK(_Connection* connection, TextView text)
    : command_(ado::NewCommand(connection, text)) {
  com::Require(connection, E_POINTER);
}

CAdoKomendaPK& CAdoKomendaPK::DodajParametr(DataTypeEnum type, LONG size, const Variant& value) {
  const CString name = L"IN" + std::to_wstring(command_->GetParameterCount());
  command_->AppendParameter(name, type, adParamInput, size, value);
  return *this;
}
