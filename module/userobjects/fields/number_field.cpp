#include "module/userobjects/fields/number_field.h"

#include "module/api/userobjects/class_ids.h"
#include "module/api/userobjects/errors.h"
#include "module/host/object/flg_object.h"
#include "module/host/userfields/fo_validation.h"
#include "platform/com/activation/classes.h"

Variant CFactoryObjectNumberField::GetDisplayValue(CComFlgObject* host) const {
  const Variant format = GetValue();
  if (!host || format.vt() != VT_I4) return {};
  CString number;
  com::Check(com::Create<IFoNumbering>(CLSID_FoNumbering)
                 ->ReserveNumber(host->factory(), static_cast<IFlgItem*>(host), format.ToLong(), &number));
  return number;
}

void CFactoryObjectNumberField::Validate(CComFlgObject& holder, CString* column) {
  CFactoryObjectFieldWithData::Validate(holder, column);
  auto* context = static_cast<IFieldDialogContext*>(this);
  const bool on_tab = GetWidocznoscZakladka();
  const LONG key = GetDialogKey() >= 0 ? GetDialogKey() : GetId();
  const HRESULT hr = holder.ValidateUniqueEx(
      *GetKolumna(), key, on_tab ? GetDialogWnd() : nullptr, on_tab ? context->GetControlId() : 0,
      KomunikatBleduPola(*this, kErrNumberTaken), CFlgDataSets::kMainPart, false, kErrNumberTaken);
  if (SUCCEEDED(hr)) return;
  if (column) *column = GetKolumna().value_or(L"");
  com::Raise(hr);
}
