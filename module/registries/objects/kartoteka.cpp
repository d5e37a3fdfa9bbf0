#include "module/registries/objects/kartoteka.h"

#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/chartdata/registries/registry_reads.h"
#include "module/host/reporting/report_error.h"
#include "module/resources/kartoteka_dialog.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

Kartoteka::Kartoteka(const CLSID& clsid, std::span<const tagDataInfo> data_sets, LONG type, bool built_in)
    : CComFlgObject({.clsid = clsid,
                     .data_sets = data_sets,
                     .lock_type = kObjectKartoteka,
                     .rights = {kRightAddRegistry, kRightEditRegistry, kRightDeleteRegistry, kRightShow},
                     .flag_group = kFlagGroupKartoteki}),
      type_(type),
      built_in_(built_in) {}

bool Kartoteka::IsInUse() { return id().IsInteger() && KP_KartotekaUzywana(GetConnection(), id().ToLong()); }

HRESULT Kartoteka::CanDelete() {
  return com::Guarded([this] {
    if (!IsUserRegistry(id().LongOr(0))) return ReportError(GetCLSID(), IFlgItem::kIid, kErrRegistryBuiltIn);
    return IsInUse() ? ReportError(GetCLSID(), IFlgItem::kIid, kErrRegistryInUse) : S_OK;
  });
}

HRESULT Kartoteka::InitNew(const Variant&) {
  SetField(L"kw_Typ", type_);
  SetField(L"kw_Nazwa", L"");
  SetField(L"kw_IdZrodla", Variant::Null());
  SetField(L"kw_DlugoscAnalityki", Variant::Null());
  SetField(L"kw_Zablokowana", false);
  SetField(L"kw_Wbudowana", built_in_);
  return S_OK;
}

HRESULT Kartoteka::OnValidate() {
  const bool of_this_kind = GetFieldLong(L"kw_Typ") == type_ && GetFieldBool(L"kw_Wbudowana") == built_in_;
  if (!of_this_kind || IsChanged(L"kw_Typ") || IsChanged(L"kw_Wbudowana")) {
    Refuse(kControlKartotekaNazwa, L"Nie można zmienić rodzaju kartoteki.", kErrInvalidRegistry);
    return first_error();
  }
  ValidateName();
  ValidateDefinition();
  return first_error();
}

void Kartoteka::ValidateName() {
  const CString name = base::Trim(GetFieldString(L"kw_Nazwa"));
  SetField(L"kw_Nazwa", name);
  if (name.empty()) {
    Refuse(kControlKartotekaNazwa, L"Proszę wpisać nazwę kartoteki.", kErrInvalidRegistry);
  } else if (IsValueTaken({}, L"kw_Nazwa", kMainPart, true)) {
    Refuse(kControlKartotekaNazwa, L"Kartoteka o takiej nazwie już istnieje.", kErrInvalidRegistry);
  }
}

CString Kartoteka::GetDeleteName() { return base::Format(L"kartotekę „%ls”", GetFieldString(L"kw_Nazwa")); }

CString Kartoteka::GetLockName() { return L"Kartoteka " + GetFieldString(L"kw_Nazwa"); }

void Kartoteka::Refuse(LONG control, TextView message, HRESULT hr) {
  AddError(kPageKartoteka, control, message, hr);
}

bool Kartoteka::IsChanged(TextView column) {
  return !IsNew() && GetFieldValue(column) != GetDataRaw()->GetValue(column);
}
