#include "module/userobjects/fields/field_data.h"

#include "module/host/object/flg_object.h"
#include "module/host/userfields/fo_definition.h"
#include "module/host/userfields/fo_validation.h"

std::optional<CString> CFactoryObjectFieldWithData::GetKolumna() const {
  return OwnerKind() == DefinitionKind::kParameterForm ? attributes().kolumna_parametr : attributes().kolumna;
}

void CFactoryObjectFieldWithData::ReadParamValue(CComFlgObject& host, _Recordset* row) {
  const CString& column = attributes().kolumna_parametr;
  if (column.empty()) return;
  com::Require(row, E_POINTER);
  value_ = row->GetValue(column);
  if (value_.IsNull()) return;
  host.SetField(*GetKolumna(), GetDisplayValue(&host));
}

void CFactoryObjectFieldWithData::Validate(CComFlgObject& holder, CString* column) {
  HRESULT hr = S_OK;
  if (GetWymagane()) hr = SprawdzWymaganePole(holder, *this);
  if (SUCCEEDED(hr) && GetUnikalne()) hr = SprawdzUnikalnePole(holder, *this);
  if (SUCCEEDED(hr)) return;
  if (column) *column = GetKolumna().value_or(L"");
  com::Raise(hr);
}
