#include "module/userobjects/fields/select_fields.h"

#include "module/api/userobjects/errors.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

_RecordsetPtr OpenWholeList(const IFactoryObjectFieldSelect& field) {
  return Select(CRtInstance::GetConnection(), base::Replace(field.GetSql(), L"{filtr}", L"1 = 1"));
}

template <class I>
HRESULT CFactoryObjectSelectField<I>::CheckValue(const Variant& value) {
  if (value.vt() != VT_I4) return S_OK;
  for (_Recordset& row : CRsRange(OpenWholeList(*this))) {
    if (row.GetValue(0).LongOr(kNoId) == value.ToLong()) return S_OK;
  }
  return kErrChoiceNotInList;
}

template class CFactoryObjectSelectField<IFactoryObjectFieldSelect>;
template class CFactoryObjectSelectField<IFactoryObjectFieldSlownik>;
