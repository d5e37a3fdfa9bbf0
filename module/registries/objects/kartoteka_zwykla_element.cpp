#include "module/registries/objects/kartoteka_zwykla_element.h"

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/source_kinds.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/kartoteka_dialog.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr tagDataInfo kDataSets[] = {
    {.bstrName = L"Element", .bstrTable = L"pk_KartotekaPozycja", .bstrKey = L"kwp_Id"}};
constexpr FlgObjectClass kClass{
    .clsid = CLSID_CoKartotekaZwyklaElement, .data_sets = kDataSets, .lock_type = kObjectKartotekaElement};
constexpr ElementRole kRoles[] = {{kSourceOwnElements, L"kwp_NrAnalityki"}};

}  // namespace

CCoKartotekaZwyklaElement::CCoKartotekaZwyklaElement() : RegistryElement(kClass, kRoles) {}

HRESULT CCoKartotekaZwyklaElement::InitNew(const Variant& parameter) {
  const bool names_own_registry =
      parameter.vt() == VT_I4 &&
      Exists(GetConnection(), L"SELECT kw_Id FROM pk_Kartoteka WHERE kw_Id=%ld AND kw_Typ=%ld",
             parameter.ToLong(), kRegistryOwn);
  if (!names_own_registry) return com::Fail(E_INVALIDARG, L"Element można dodać tylko do kartoteki zwykłej.");
  SetField(L"kwp_IdKartoteki", parameter);
  SetField(L"kwp_Nazwa", L"");
  ProposeNumber(kRoles[0]);
  return S_OK;
}

HRESULT CCoKartotekaZwyklaElement::PostDuplicate(const Variant&) {
  ProposeNumber(kRoles[0]);
  return S_OK;
}

HRESULT CCoKartotekaZwyklaElement::OnValidate() {
  const auto refuse = [this](TextView message) {
    AddError(kPageKartotekaElement, kControlElementNazwa, message, kErrInvalidElement);
  };
  if (!IsNew() && registry_id() != GetDataRaw()->GetValue(L"kwp_IdKartoteki").ToLong()) {
    refuse(L"Nie można przenieść elementu do innej kartoteki.");
    return first_error();
  }
  const CString name = base::Trim(GetFieldString(L"kwp_Nazwa"));
  SetField(L"kwp_Nazwa", name);
  if (name.empty()) refuse(L"Proszę wpisać nazwę elementu.");
  ValidateNumbers();
  return first_error();
}

void CCoKartotekaZwyklaElement::RefuseNumber(const ElementRole&, TextView message, HRESULT hr) {
  AddError(kPageKartotekaElement, kControlElementAnalityka, message, hr);
}

int CCoKartotekaZwyklaElement::Edit(CWnd* parent) { return RunKartotekaElementDlg(*this, parent); }

CString CCoKartotekaZwyklaElement::GetDeleteName() {
  return base::Format(L"element „%ls” wraz z jego kontami", GetFieldString(L"kwp_Nazwa"));
}

CString CCoKartotekaZwyklaElement::GetLockName() {
  return L"Element kartoteki " + GetFieldString(L"kwp_Nazwa");
}
