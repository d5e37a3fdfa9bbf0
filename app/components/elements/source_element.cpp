#include "app/components/elements/source_element.h"

#include <algorithm>

#include "app/components/elements/dialogs.h"
#include "app/components/elements/tax_number.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

Variant InitialValue(const ElementField& field) {
  switch (field.kind) {
    case FieldKind::kText:
    case FieldKind::kTaxNumber:
    case FieldKind::kBankAccount:
    case FieldKind::kAnalytic:
      return L"";
    case FieldKind::kFlag:
      return false;
    case FieldKind::kChoice:
      return field.required ? Variant(field.choices.front().value) : Variant::Null();
    case FieldKind::kDate:
    case FieldKind::kLookup:
      break;
  }
  return field.initial.empty() ? Variant::Null() : Variant(field.initial);
}

class Contractor : public com::Extends<SourceElement, IContractor> {
 public:
  explicit Contractor(const ElementClass& description) : Extends(description) {}

  HRESULT get_Kind(ContractorKind* kind) override {
    return com::Guarded(
        [&] { return com::Store(kind, static_cast<ContractorKind>(GetFieldLong(L"kh_Rodzaj"))); });
  }

  HRESULT put_Kind(ContractorKind kind) override {
    return com::Guarded([&] { SetField(L"kh_Rodzaj", kind); });
  }
};

}  // namespace

SourceElement::SourceElement(const ElementClass& description)
    : RegistryElement({.clsid = description.clsid,
                       .data_sets = description.data_sets,
                       .lock_type = description.lock_type},
                      description.roles),
      description_(description) {}

HRESULT SourceElement::InitNew(const Variant& parameter) {
  EnsureAddress();
  for (const ElementField& field : description_.fields)
    SetField(field.column, InitialValue(field), field.part);
  if (parameter.IsNullOrEmpty()) return S_OK;
  const auto parameters = parameter.Query<IKPDodajParam>();
  com::Require(parameters, E_INVALIDARG);
  ApplyParameters(*parameters);
  return S_OK;
}

HRESULT SourceElement::PostFetch(const Variant&) {
  EnsureAddress();
  return S_OK;
}

HRESULT SourceElement::PostDuplicate(const Variant&) {
  for (const ElementRole& role : description_.roles) {
    if (role.AppliesTo(*GetRecordset()) && !GetFieldString(role.number_column).empty()) ProposeNumber(role);
  }
  return S_OK;
}

void SourceElement::EnsureAddress() {
  if (description_.address_type == 0 || GetRecordset(kAddressPart)->GetRecordCount() > 0) return;
  com::Check(AddLinkedRow(kAddressPart));
  SetField(L"adr_TypAdresu", description_.address_type, kAddressPart);
}

void SourceElement::ApplyParameters(IKPDodajParam& parameters) {
  const auto value_of = [&](tagKPDodajParamType parameter) {
    Variant value;
    com::Check(parameters.get_Param(parameter, &value));
    return value;
  };
  for (const ElementPreset& preset : description_.presets) {
    const Variant value = value_of(preset.parameter);
    if (value.IsNullOrEmpty()) continue;
    SetField(preset.column,
             preset.query.empty() ? value : SelectValue(GetConnection(), preset.query, value.ToLong()),
             preset.part);
  }
  for (const NumberRequest& request : description_.number_requests) {
    if (value_of(request.parameter).IsNullOrEmpty() || !GetFieldString(request.column).empty()) continue;
    for (const ElementRole& role : description_.roles) {
      if (role.number_column == request.column && role.AppliesTo(*GetRecordset())) ProposeNumber(role);
    }
  }
}

HRESULT SourceElement::Update() {
  const bool joins = description_.joins_open_transaction && uses_transaction() && factory() &&
                     ActiveConnection(factory())->InTransaction();
  if (!joins) return RegistryElement::Update();
  com::Ignore(SetUseTransaction(false));
  const HRESULT hr = RegistryElement::Update();
  com::Ignore(SetUseTransaction(true));
  return hr;
}

HRESULT SourceElement::OnValidate() {
  for (const ElementField& field : description_.fields) ValidateField(field);
  if (description_.address_type != 0) SetField(L"adr_Nazwa", ElementName(), kAddressPart);
  ValidateNumbers();
  return first_error();
}

void SourceElement::ValidateField(const ElementField& field) {
  if (field.kind == FieldKind::kText || field.kind == FieldKind::kTaxNumber ||
      field.kind == FieldKind::kBankAccount) {
    SetField(field.column, base::Trim(GetFieldString(field.column, field.part)), field.part);
  }
  const Variant value = GetFieldValue(field.column, field.part);
  if (value.TextOr(L"").empty()) {
    if (field.required)
      Refuse(field.column, base::Format(L"Proszę wypełnić pole „%ls”.", field.label), kErrInvalidElement);
  } else if (field.kind == FieldKind::kChoice &&
             std::ranges::count(field.choices, value.ToLong(), &FieldChoice::value) == 0) {
    Refuse(field.column, base::Format(L"Niepoprawna wartość pola „%ls”.", field.label), kErrInvalidElement);
  } else if (field.kind == FieldKind::kTaxNumber && IsPolishTaxNumber(value.text(), Country()) &&
             !IsValidNip(value.text())) {
    Refuse(
        field.column,
        base::Format(
            L"NIP „%ls” jest niepoprawny: powinien mieć 10 cyfr, a ostatnia z nich musi być cyfrą kontrolną "
            L"pozostałych.",
            value.text()),
        kErrInvalidElement);
  } else if (field.kind == FieldKind::kBankAccount && IsPolishAccountNumber(value.text()) &&
             !IsValidNrb(value.text())) {
    Refuse(
        field.column,
        base::Format(L"Numer rachunku „%ls” jest niepoprawny: powinien mieć 26 cyfr, z których dwie pierwsze "
                     L"są cyframi kontrolnymi pozostałych.",
                     value.text()),
        kErrInvalidElement);
  }
}

// Null for a class whose elements have no country.
Variant SourceElement::Country() {
  const auto& fields = description_.fields;
  const auto country = std::ranges::find(fields, TextView(kCountryColumn), &ElementField::column);
  return country == fields.end() ? Variant::Null() : GetFieldValue(country->column, country->part);
}

void SourceElement::RefuseNumber(const ElementRole& role, TextView message, HRESULT hr) {
  Refuse(role.number_column, message, hr);
}

void SourceElement::Refuse(TextView column, TextView message, HRESULT hr) {
  const auto& fields = description_.fields;
  const auto index = std::ranges::find(fields, column, &ElementField::column) - fields.begin();
  AddError(kPageSourceElement, kFirstElementControl + static_cast<LONG>(index), message, hr);
}

CString SourceElement::ElementName() {
  if (description_.name_columns.empty()) return GetFieldString(L"adr_Nazwa", kAddressPart);
  std::vector<CString> pieces;
  for (const TextView column : description_.name_columns) pieces.push_back(GetFieldString(column));
  return base::Trim(base::Join(pieces, L" "));
}

int SourceElement::Edit(CWnd* parent) { return RunSourceElementDialog(*this, parent); }

CString SourceElement::GetDeleteName() {
  return base::Format(L"element „%ls” wraz z jego kontami", ElementName());
}

CString SourceElement::GetLockName() { return CString(description_.title) + L" " + ElementName(); }

com::Ptr<SourceElement> MakeSourceElement(const ElementClass& description) {
  if (description.clsid == CLSID_Kontrahent) return com::Make<Contractor>(description);
  return com::Make<SourceElement>(description);
}

}  // namespace app
