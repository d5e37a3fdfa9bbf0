// The named attributes of a data object.

#include "module/host/helpers/rs_fields.h"
#include "module/host/object/flg_object.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/sql.h"

namespace {

// Puts the recordset on the attribute's row, if it has one.
bool FindAttribute(_Recordset* rows, TextView name) {
  if (!MoveToFirstRow(rows)) return false;
  rows->Find(SqlText(L"qxa_Nazwa = '%ls'", SqlOkStringW(name)));
  return !rows->IsEOF();
}

}  // namespace

HRESULT CComFlgObject::GetAttribute(LONG part, TextView name, Variant* value) {
  if (!class_.qx_type) return E_NOTIMPL;
  return com::Guarded([&] {
    const _RecordsetPtr rows = GetRecordset(part);
    if (!FindAttribute(rows, name)) return kErrAttributeNotFound;
    return com::Store(value, rows->GetValue(L"qxa_Wartosc"), E_INVALIDARG);
  });
}

HRESULT CComFlgObject::SetAttribute(LONG part, TextView name, const Variant& value) {
  if (!class_.qx_type) return E_NOTIMPL;
  return com::Guarded([&] {
    const _RecordsetPtr rows = GetRecordset(part);
    const bool exists = FindAttribute(rows, name);
    if (exists && value.Target().IsNull()) return rows->Delete();

    const CString text = value.ToText();
    if (exists) return rows->PutValue(L"qxa_Wartosc", text);

    com::Check(AddLinkedRow(part));
    // A name or value that its column refuses takes the new row back: left half written, it would fail
    // every later save of the object.
    base::ScopeExit drop_row([&] { rows->Delete(); });
    rows->PutValue(L"qxa_idObiektuQx", *class_.qx_type);
    rows->PutValue(L"qxa_Nazwa", name);
    rows->PutValue(L"qxa_Wartosc", text);
    drop_row.Dismiss();
  });
}
