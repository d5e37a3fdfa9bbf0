#include "module/userobjects/fields/simple_fields.h"

#include "module/host/helpers/database_helpers.h"
#include "module/host/userfields/fo_definition.h"
#include "module/host/userfields/value_fit.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

CString CFactoryObjectTextField::GetSqlValue(IFoObject* object) {
  const Variant value = ReadValue(object);
  return L"'" + SqlOkStringW(value.TextOr(L"")) + L"'";
}

void CFactoryObjectTextField::RequireFits(const Variant& value) const {
  RequireTextLength(value, GetRozmiar(), Caption());
}

void CFactoryObjectIntField::RequireFits(const Variant& value) const { RequireWholeNumber(value, Caption()); }

void CFactoryObjectCurrencyField::RequireFits(const Variant& value) const {
  RequireAmountDecimals(value, DecimalsOfPrecision(GetRozmiar()), Caption());
}

CString CFactoryObjectCurrencyField::GetSqlValue(IFoObject* object) {
  const Variant value = ReadValue(object);
  if (value.IsNullOrEmpty()) return L"0";
  if (!value.IsNumber()) {
    const CString text = base::Replace(value.ToText(), L",", L".");
    return text.empty() ? CString(L"0") : text;
  }
  // Always with a decimal point, or SQL would divide a whole amount as a whole number.
  CString text = value.ToMoney().ToText();
  text.erase(text.find_last_not_of(L'0') + 1);
  if (text.ends_with(L'.')) text += L'0';
  return text;
}

Variant CFactoryObjectDateField::GetDisplayValue(CComFlgObject* host) const {
  const Variant value = CFactoryObjectFieldWithData::GetDisplayValue(host);
  return value.vt() == VT_I4 ? Variant(DomyslnaData(value.ToLong())) : value;
}

CString CFactoryObjectDateField::GetSqlValue(IFoObject* object) {
  const Variant value = ReadValue(object);
  if (value.vt() != VT_DATE) return L"NULL";
  const base::DateParts day = value.ToDate().Parts();
  return base::Format(L"CAST('%04ld%02ld%02ld' AS DATETIME)", LONG{day.year}, LONG{day.month}, LONG{day.day});
}

std::optional<CString> CFactoryObjectLinkField::GetKolumna() const {
  if (OwnerKind() == DefinitionKind::kParameterForm) return kolumna_parametr_;
  return std::nullopt;
}
