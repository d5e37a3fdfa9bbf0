// What a user-defined object tells its fields of itself, of its host and of its positions.

#include "app/components/userobjects/positions.h"
#include "app/components/userobjects/user_object.h"
#include "module/api/userobjects/errors.h"
#include "platform/ado/row_store.h"
#include "platform/tessaran/messages.h"

namespace app {

HRESULT FoObject::SetMainObject(LONG host_id, LONG host_type) {
  return com::Guarded([&] {
    host_id_ = host_id;
    host_type_ = host_type;
    SetField(L"fo_ObiektGlownyId", host_id);
    SetField(L"fo_ObiektGlownyTyp", host_type);
  });
}

HRESULT FoObject::SetMainItem(IFlgItem* host) {
  main_item_ = host;
  host_id_.reset();
  host_type_.reset();
  return S_OK;
}

HRESULT FoObject::GetNumberingFormat(LONG* format_id) {
  if (!definition_) return E_UNEXPECTED;
  return com::Store(format_id, definition_->numbering_format());
}

HRESULT FoObject::GetErrorColumn(CString* column) { return com::Store(column, error_column_); }

HRESULT FoObject::GetMainContext(com::Ptr<IUnknown>* context) {
  return com::Store(context, com::Query<IUnknown>(HostOwnFields()));
}

HRESULT FoObject::GetSkipIfEmpty(bool* skip) {
  return com::Guarded([&] {
    return com::Store(skip, definition_ && definition_->skips_empty_rows() && !HasUnsavedPositions());
  });
}

HRESULT FoObject::GetMainObject(com::Ptr<IFoObject>* main) {
  if (!main) return E_POINTER;
  const com::Ptr<FoObject> holder = main_object_.Lock();
  *main = holder.get();
  return holder ? S_OK : S_FALSE;
}

HRESULT FoObject::GetFieldSql(TextView field, CString* sql) {
  if (!sql) return E_POINTER;
  return com::Guarded([&] {
    auto* calc = dynamic_cast<IFieldWithDynamicSqlCalc*>(FieldByName(field).get());
    com::Require(calc, E_NOINTERFACE);
    *sql = calc->GetSqlValue(this);
  });
}

HRESULT FoObject::SetFieldRows(TextView field, _Recordset* rows) {
  return com::Guarded([&] {
    const FoFieldPtr& grid = FieldByName(field);
    com::Require(dynamic_cast<IFactoryObjectFieldSubtypeGrid*>(grid.get()), E_INVALIDARG);
    com::Check(PositionsOf(grid).SetRows(rows));
  });
}

HRESULT FoObject::GetPositions(LONG definition_id, com::Ptr<IFoPositions>* positions) {
  if (!positions) return E_POINTER;
  return com::Guarded([&] {
    com::Require(definition_, E_UNEXPECTED);
    for (const FoFieldPtr& grid : definition_->position_grids()) {
      auto& subtype = dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*grid);
      if (subtype.GetSubtypeDefinition().id() == definition_id)
        return com::Store(positions, &PositionsOf(grid));
    }
    return E_INVALIDARG;
  });
}

HRESULT FoObject::GetPositionObject(TextView grid, LONG row, com::Ptr<IFoObject>* position) {
  if (!position) return E_POINTER;
  *position = nullptr;
  return com::Guarded([&] {
    FoPositions& positions = PositionsOf(FieldByName(grid));
    _Recordset* rows = positions.rows();
    if (row < 0 || !rows || !rows->IsOpen() || row >= rows->GetRecordCount()) return S_FALSE;
    const FoDefinitionPtr definition = positions.definition();
    const LONG column = rows->FindField(definition->key_column());
    const LONG key = rows->GetRows().Value(rows->RowAt(row + 1), column).ToLong();
    return positions.GetPosition(key, position);
  });
}

HRESULT FoObject::ResetChangedFields() {
  changed_fields_.clear();
  return S_OK;
}

HRESULT FoObject::SetChangedFieldName(TextView field) {
  changed_fields_.emplace(field);
  return S_OK;
}

// A grid is affected when one of its positions' fields names a changed field of this object; its positions
// are computed anew.
HRESULT FoObject::IsPositionGridAffected(TextView grid, bool* affected) {
  if (!affected) return E_POINTER;
  return com::Guarded([&] {
    bool names = false;
    auto& subtype = dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*FieldByName(grid));
    subtype.GetSubtypeDefinition().ForEachField([&](const FoFieldPtr& field) {
      const auto* select = dynamic_cast<const IFactoryObjectFieldSelect*>(field.get());
      for (const CString& changed : changed_fields_) {
        const CString placeholder = L"{OBIEKT_GLOWNY." + changed + L'}';
        names = names || field->GetWyliczanieSql().find(placeholder) != CString::npos ||
                (select && select->GetWarunekSql().find(placeholder) != CString::npos);
      }
    });
    // The positions follow the change before the grid shows them again.
    if (names) PositionsOf(FieldByName(grid)).FollowHolderChange(std::set<CString>(changed_fields_));
    *affected = names;
  });
}

// The positions name the host's columns too.
HRESULT FoObject::NotifyHostColumnChanged(TextView table, TextView column) {
  return com::Guarded([&] {
    for (const auto& [field, positions] : positions_) {
      for (const com::Ptr<FoObject>& position : positions->LivingPositions()) {
        if (position->definition()) position->definition()->NotifyFieldsWithTexts(position, table, column);
      }
    }
  });
}

// The field has written the value into the row, which is saved with the object; nothing else waits for it.
HRESULT FoObject::OnComputedValueChanged() { return definition_ ? S_OK : E_UNEXPECTED; }

HRESULT FoObject::SetComputationOwed(TextView field, bool owed) {
  return com::Guarded([&] {
    if (owed) {
      owed_computations_.emplace(field);
    } else {
      owed_computations_.erase(CString(field));
    }
  });
}

// A field whose computation is owed is computed before the row is written; a failure fails the save.
void FoObject::ComputeOwedFields() {
  for (const CString& name : std::set(owed_computations_)) {
    auto* calc = dynamic_cast<IFieldWithDynamicSqlCalc*>(FieldByName(name).get());
    com::Require(calc, E_UNEXPECTED);
    calc->ComputeValue(this);
  }
}

com::Ptr<IFlgPolaWlasne> FoObject::HostOwnFields() const { return com::Query<IFlgPolaWlasne>(main_item()); }

HRESULT FoObject::GetValue(TextView column, Variant* value) {
  const auto host = HostOwnFields();
  return host ? host->GetValue(column, value) : E_FAIL;
}

HRESULT FoObject::SetValue(TextView column, const Variant& value) {
  const auto host = HostOwnFields();
  return host ? host->SetValue(column, value) : E_FAIL;
}

HRESULT FoObject::GetFieldInfo(LONG index, OpisPolaWlasnego* info) {
  const auto host = HostOwnFields();
  return host ? host->GetFieldInfo(index, info) : E_FAIL;
}

HRESULT FoObject::SetErrorSink(IPolaWlasneErrorSink* sink) {
  const auto host = HostOwnFields();
  return host ? host->SetErrorSink(sink) : S_FALSE;
}

HRESULT FoObject::SetErrorPlace(LONG control, LONG page) {
  const auto host = HostOwnFields();
  return host ? host->SetErrorPlace(control, page) : S_FALSE;
}

HRESULT FoObject::SetValidate(bool validate) {
  const auto host = HostOwnFields();
  return host ? host->SetValidate(validate) : S_FALSE;
}

HRESULT FoObject::GetListRecordset(LONG index, bool with_condition, _RecordsetPtr* rs) {
  const auto host = HostOwnFields();
  return host ? host->GetListRecordset(index, with_condition, rs) : E_INVALIDARG;
}

// Without a host that fills placeholders the text stays as it is.
HRESULT FoObject::ResolvePlaceholders(TextView text, CString* result) {
  const auto host = HostOwnFields();
  return host ? host->ResolvePlaceholders(text, result) : com::Store(result, CString(text), E_INVALIDARG);
}

HRESULT FoObject::PrepareCommand(IUnknown* command, CString* text) {
  const auto host = HostOwnFields();
  return host ? host->PrepareCommand(command, text) : S_FALSE;
}

}  // namespace app
