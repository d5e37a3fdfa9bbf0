#include "module/host/object/validated_data.h"

#include "platform/ado/row_store.h"
#include "platform/tessaran/sql.h"
#include "platform/tsql/session.h"
#include "platform/tsql/values/value.h"

namespace {

bool IsFilled(const Variant& value) {
  return !value.IsNullOrEmpty() && (value.vt() != VT_BSTR || !value.text().empty());
}

bool NeedsUniqueCheck(const Variant& value, bool skip_empty) {
  return value.vt() == VT_BSTR && !(skip_empty && value.text().empty());
}

// Whether a value is taken is asked of what the database holds now, not of the snapshot that a walk over
// many objects may hold: another workstation may have taken the value since.
_ConnectionPtr AskingNow(IFlgDataFactory* factory) {
  _ConnectionPtr connection = ActiveConnection(factory);
  connection->GetSession().RenewSnapshot();
  return connection;
}

}  // namespace

void CFlgValidatedData::Add(FLG_OBJECT_ERROR_INFO record, HRESULT hr) {
  if (SUCCEEDED(first_error_) && FAILED(hr)) first_error_ = hr;
  record.select = true;
  AddErrorRecord(errors_, std::move(record));
}

void CFlgValidatedData::AddError(LONG page, LONG control, TextView message, HRESULT hr) {
  Add({.control_id = control, .page = page, .message = CString(message)}, hr);
}

void CFlgValidatedData::AddErrorEx(const Variant& field_key, HWND holder, LONG control, TextView message,
                                   HRESULT hr) {
  Add({.control_id = control, .message = CString(message), .holder = holder, .field_key = field_key}, hr);
}

Variant CFlgValidatedData::ValueOrEmpty(TextView column, LONG part) {
  try {
    return GetFieldValue(column, part);
  } catch (const _com_error&) {
    return {};
  }
}

HRESULT CFlgValidatedData::ValidateRequired(TextView column, LONG page, LONG control, TextView message,
                                            LONG part, HRESULT hr) {
  if (IsFilled(ValueOrEmpty(column, part))) return S_OK;
  AddError(page, control, message, hr);
  return hr;
}

HRESULT CFlgValidatedData::ValidateRequiredEx(TextView column, const Variant& field_key, HWND holder,
                                              LONG control, TextView message, LONG part, HRESULT hr) {
  if (IsFilled(ValueOrEmpty(column, part))) return S_OK;
  AddErrorEx(field_key, holder, control, message, hr);
  return hr;
}

HRESULT CFlgValidatedData::ValidateRange(TextView column, LONG min, LONG max, LONG page, LONG control,
                                         TextView message, LONG part, HRESULT hr) {
  const Variant value = ValueOrEmpty(column, part);
  if (value.vt() == VT_I4 && value.ToLong() >= min && value.ToLong() <= max) return S_OK;
  AddError(page, control, message, hr);
  return hr;
}

HRESULT CFlgValidatedData::ValidateUnique(TextView column, TextView scope_column, LONG page, LONG control,
                                          TextView message, LONG part, bool skip_empty, HRESULT hr) {
  const Variant value = GetFieldValue(column, part);
  const Variant scope = GetFieldValue(scope_column, part);
  if (!NeedsUniqueCheck(value, skip_empty)) return S_OK;

  // The values go as parameters, so that every object of a kind asks by the same text.
  const tagDataInfo& info = PartInfo(part);
  const ado::RowStore& rows = GetRecordset(part)->GetRows();
  const tsql::Type value_type = rows.columns()[rows.ColumnIndex(column)].type;
  std::vector<tsql::Parameter> parameters{{.type = tsql::kIntType, .direction = tsql::Direction::kOutput},
                                          {.type = value_type, .value = value}};
  // Without literals the text needs no scanning.
  CString sql = CString(L"SELECT ? = ").append(info.bstrKey).append(L" FROM ").append(info.bstrTable);
  sql.append(L" WHERE ").append(column).append(L" = ? AND ").append(scope_column);
  if (scope.vt() == VT_I4) {
    parameters.push_back({.type = tsql::kIntType, .value = scope});
    sql += L" = ?";
  } else {
    sql += L" IS NULL";
  }
  if (!IsNew()) {
    parameters.push_back({.type = tsql::kIntType, .value = GetPartKeyValue(part).LongOr(0)});
    sql.append(L" AND ").append(info.bstrKey).append(L" <> ?");
  }
  AskingNow(factory())->GetSession().Execute(sql, parameters);
  if (parameters.front().value.IsNullOrEmpty()) return S_OK;
  AddError(page, control, message, hr);
  return hr;
}

bool CFlgValidatedData::IsValueTaken(TextView owner, TextView column, LONG part, bool skip_empty) {
  const Variant value = GetFieldValue(column, part);
  if (!NeedsUniqueCheck(value, skip_empty)) return false;

  const tagDataInfo& info = PartInfo(part);
  const CString prefix = owner.empty() ? CString() : SqlText(L"%ls.", owner);
  CString sql = SqlText(L"SELECT %ls FROM %ls%ls WHERE %ls='%ls'", info.bstrKey, prefix, info.bstrTable,
                        column, SqlOkStringW(value.text()));
  if (!IsNew()) sql += SqlText(L" AND %ls<>%ld", info.bstrKey, GetPartKeyValue(part).LongOr(0));
  return Exists(AskingNow(factory()), sql);
}

HRESULT CFlgValidatedData::ValidateUniqueEx(TextView column, const Variant& field_key, HWND holder,
                                            LONG control, TextView message, LONG part, bool skip_empty,
                                            HRESULT hr) {
  if (!IsValueTaken({}, column, part, skip_empty)) return S_OK;
  AddErrorEx(field_key, holder, control, message, hr);
  return hr;
}
