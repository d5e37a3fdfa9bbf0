#include "module/host/userfields/flg_object_pw.h"

#include <algorithm>

#include "module/host/helpers/database_helpers.h"
#include "module/host/helpers/rs_fields.h"
#include "module/host/userfields/value_fit.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/messages.h"

void CComFlgObjectPW::SetStronaPolWlasnych(LONG part, LONG control, LONG page) {
  own_fields_part_ = part;
  error_control_ = control;
  error_page_ = page;
}

std::vector<SMetaDaneLocal>& CComFlgObjectPW::Definitions() {
  if (!definitions_)
    definitions_ = LoadOwnFieldDefinitions(GetConnection(), GetObjectType(), own_fields_part_);
  return *definitions_;
}

const SMetaDaneLocal& CComFlgObjectPW::FindDefinition(TextView column) {
  const auto found = std::ranges::find_if(
      Definitions(), [&](const SMetaDaneLocal& field) { return base::EqualsNoCase(field.column, column); });
  if (found == Definitions().end()) {
    throw _com_error(E_FAIL, base::Format(L"Obiekt nie ma pola własnego w kolumnie %ls.", column));
  }
  return *found;
}

Variant CComFlgObjectPW::ValueOf(const SMetaDaneLocal& field) {
  const _RecordsetPtr rs = GetRecordset(field.part);
  return MoveToFirstRow(rs) ? rs->GetValue(field.column) : Variant::Null();
}

_RecordsetPtr CComFlgObjectPW::RowForWriting(LONG part) {
  const _RecordsetPtr rs = GetRecordset(part);
  if (!MoveToFirstRow(rs)) {
    com::Check(AddLinkedRow(part));
    rs->PutValue(L"pwd_TypObiektu", GetObjectType());
  }
  return rs;
}

HRESULT CComFlgObjectPW::InitNew(const Variant& parameter) {
  if (own_fields_part_ != kNoPart) {
    // Every new object has the row, of its type alone where no field has a default, until validation drops
    // it as empty.
    const _RecordsetPtr row = RowForWriting(own_fields_part_);
    for (const SMetaDaneLocal& field : Definitions()) {
      const Variant& value = field.default_value;
      if (value.vt() == field.ValueType()) {
        row->PutValue(field.column, value);
      } else if (field.type == OwnFieldType::kDate && value.vt() == VT_I4) {
        row->PutValue(field.column, DomyslnaData(value.ToLong()));
      }
    }
  }
  return CComFlgObjectFO::InitNew(parameter);
}

HRESULT CComFlgObjectPW::PostDuplicate(const Variant& source_id) {
  if (own_fields_part_ != kNoPart && source_id.IsInteger() && source_id.ToLong() >= 1) {
    const _RecordsetPtr row = RowForWriting(own_fields_part_);
    const _RecordsetPtr source =
        Select(GetConnection(), L"SELECT * FROM pw_Dane WHERE pwd_TypObiektu = %ld AND pwd_IdObiektu = %ld",
               GetObjectType(), source_id.ToLong());
    for (const SMetaDaneLocal& field : Definitions()) {
      // The fields of the main row were copied with it.
      if (source->GetRecordCount() != 1 || field.part != own_fields_part_) continue;
      row->PutValue(field.column, source->GetValue(field.column));
    }
  }
  return CComFlgObjectFO::PostDuplicate(source_id);
}

HRESULT CComFlgObjectPW::OnValidate() {
  const bool missing = validate_own_fields_ && IsRequiredFieldMissing();
  DropEmptyOwnFieldsRow();
  const HRESULT hr = CComFlgObjectFO::OnValidate();
  if (!missing) return hr;

  const CString message = CDrvSmartMessage(kErrRequiredOwnFieldEmpty).Format();
  AddError(error_page_, error_control_, message, kErrRequiredOwnFieldEmpty);
  if (error_sink_) error_sink_->OnOwnFieldError(error_page_, error_control_, message);
  return FAILED(hr) ? hr : kErrRequiredOwnFieldEmpty;
}

bool CComFlgObjectPW::IsRequiredFieldMissing() {
  return std::ranges::any_of(Definitions(), [this](const SMetaDaneLocal& field) {
    if (!field.required || field.part == kNoPart) return false;
    const Variant value = ValueOf(field);
    return value.vt() != field.ValueType() || value == Variant(L"");
  });
}

void CComFlgObjectPW::DropEmptyOwnFieldsRow() {
  if (own_fields_part_ == kNoPart) return;
  const _RecordsetPtr rs = GetRecordset(own_fields_part_);
  if (!MoveToFirstRow(rs)) return;
  const bool has_value = std::ranges::any_of(Definitions(), [this](const SMetaDaneLocal& field) {
    return field.part == own_fields_part_ && !ValueOf(field).IsNull();
  });
  if (has_value) return;
  MoveToFirstRow(rs);
  DeleteCurrentRow(own_fields_part_, rs);
}

HRESULT CComFlgObjectPW::GetValue(TextView column, Variant* value) {
  if (!value) return E_INVALIDARG;
  return com::Guarded([&] {
    const SMetaDaneLocal& field = FindDefinition(column);
    return field.part == kNoPart ? S_FALSE : com::Store(value, ValueOf(field));
  });
}

HRESULT CComFlgObjectPW::SetValue(TextView column, const Variant& value) {
  return com::Guarded([&] {
    const SMetaDaneLocal& field = FindDefinition(column);
    const CString& caption = field.name.empty() ? field.column : field.name;
    if (field.type == OwnFieldType::kNumber) RequireWholeNumber(value, caption);
    if (field.type == OwnFieldType::kAmount)
      RequireAmountDecimals(value, DecimalsOfPrecision(field.format), caption);
    if (field.type == OwnFieldType::kText) RequireTextLength(value, field.format, caption);
    Variant converted = Variant::Null();
    if (!value.Target().IsNullOrEmpty()) {
      try {
        converted = value.ChangeType(field.ValueType());
      } catch (const _com_error& error) {
        throw _com_error(error.Error(), base::Format(L"Pole „%ls” nie przyjmuje wartości „%ls”.", caption,
                                                     value.Target().ToText()));
      }
    }
    if (field.part == kNoPart) return S_FALSE;
    RowForWriting(field.part)->PutValue(field.column, converted);
    return S_OK;
  });
}

HRESULT CComFlgObjectPW::GetFieldInfo(LONG index, OpisPolaWlasnego* info) {
  return com::Guarded([&] {
    if (index < 0 || index >= std::ssize(Definitions())) return E_FAIL;
    return com::Store(info, Definitions()[index], E_INVALIDARG);
  });
}

HRESULT CComFlgObjectPW::SetErrorSink(IPolaWlasneErrorSink* sink) {
  error_sink_ = sink;
  return S_OK;
}

HRESULT CComFlgObjectPW::SetErrorPlace(LONG control, LONG page) {
  SetStronaPolWlasnych(own_fields_part_, control, page);
  return S_OK;
}

HRESULT CComFlgObjectPW::SetValidate(bool validate) {
  validate_own_fields_ = validate;
  return S_OK;
}
