#include "module/host/object/data_sets.h"

#include "module/host/helpers/rs_fields.h"
#include "platform/ado/row_store.h"

com::Ptr<IFlgInstance> CFlgDataSets::GetInstance() const { return com::Query<IFlgInstance>(factory_); }

// The factory is asked directly: the object already holds it as one, and asks often.
_ConnectionPtr CFlgDataSets::GetConnection() const {
  _ConnectionPtr connection;
  if (factory_) com::Check(factory_->GetSelectConnection(&connection));
  return connection;
}

LONG CFlgDataSets::GetNewIdFor(TextView table, LONG count) { return NewIdFor(factory_, table, count); }

void CFlgDataSets::set_id(const Variant& id) {
  // Scripts pass small numbers as 16-bit ones.
  const Variant& value = id.Target();
  id_ = value.IsInteger() ? Variant(value.ToLong()) : value;
}

void CFlgDataSets::RequirePart(LONG part) const {
  com::Require(!table_.empty(), E_FAIL);
  com::Require(HasPart(part), E_INVALIDARG);
}

const tagDataInfo& CFlgDataSets::PartInfo(LONG part) const {
  RequirePart(part);
  return table_[part];
}

void CFlgDataSets::ForgetParts() { parts_.assign(table_.size(), {}); }

// Every read and write of a field comes here, so the checks that pass cost no call.
_RecordsetPtr CFlgDataSets::HandOut(LONG part, _RecordsetPtr Part::*which) {
  if (!HasPart(part)) RequirePart(part);
  for (LONG late = part; late != kMainPart && !IsPartLoaded(late); late = PartInfo(late).lParentID) {
    com::Check(factory_->OpenLate(this, late));
  }
  _RecordsetPtr rs = parts_[part].*which;
  if (!rs) throw _com_error(E_POINTER);
  // Moving would end an edit of the row, and the next change would have to copy the row again.
  if (part == kMainPart && rs->GetAbsolutePosition() != 1) rs->MoveFirst();
  return rs;
}

_RecordsetPtr CFlgDataSets::GetRecordset(LONG part) { return HandOut(part, &Part::loaded); }

_RecordsetPtr CFlgDataSets::GetDataRaw(LONG part) { return HandOut(part, &Part::raw); }

_RecordsetPtr CFlgDataSets::FieldsOf(LONG part) {
  if (!HasPart(part)) throw _com_error(E_POINTER);
  return GetRecordset(part);
}

Variant CFlgDataSets::GetFieldValue(TextView name, LONG part) {
  return GetRsFieldValue(FieldsOf(part), name);
}

bool CFlgDataSets::GetFieldBool(TextView name, LONG part) { return GetRsFieldBool(FieldsOf(part), name); }

LONG CFlgDataSets::GetFieldLong(TextView name, LONG part) { return GetRsFieldLong(FieldsOf(part), name); }

CString CFlgDataSets::GetFieldString(TextView name, LONG part) {
  return GetRsFieldString(FieldsOf(part), name);
}

void CFlgDataSets::SetField(TextView name, const Variant& value, LONG part) {
  PutField(FieldsOf(part), name, value);
}

namespace {

// An automation true would arrive in an integer column as -1, and a bit column takes the flag as it is. An
// unknown column is left to the recordset to refuse. Other values are passed on without a copy.
bool TakesFlag(_Recordset* row, LONG column) {
  const ado::Columns& columns = row->GetRows().columns();
  return column < 0 || column >= std::ssize(columns) || columns[column].type.kind == tsql::TypeKind::kBit;
}

}  // namespace

void CFlgDataSets::PutField(_Recordset* row, TextView name, const Variant& value) {
  const LONG column = value.vt() == VT_BOOL ? row->GetRows().FindColumn(name) : -1;
  // The recordset names an unknown column in its refusal.
  if (column < 0) return row->PutValue(name, value);
  PutField(row, column, value);
}

void CFlgDataSets::PutField(_Recordset* row, LONG column, const Variant& value) {
  if (value.vt() != VT_BOOL || TakesFlag(row, column)) return row->PutValue(column, value);
  row->PutValue(column, Variant(SHORT{value.ToBool()}));
}

Variant CFlgDataSets::GetPartKeyValue(LONG part) {
  return HasPart(part) ? GetFieldValue(table_[part].bstrKey, part) : Variant();
}

HRESULT CFlgDataSets::RequeryIfAsked() {
  return std::exchange(requery_on_rollback_, false) ? factory_->Resynch(this) : S_OK;
}

HRESULT CFlgDataSets::GetCtx(Variant* id) { return com::Store(id, id_, E_INVALIDARG); }

HRESULT CFlgDataSets::GetState(Variant* state) { return com::Store(state, state_, E_INVALIDARG); }

// Changes are not tracked, so every save writes.
HRESULT CFlgDataSets::IsDirty(bool* dirty) { return com::Store(dirty, true, E_INVALIDARG); }

HRESULT CFlgDataSets::GetRecordset(LONG part, _RecordsetPtr* rs) {
  if (!rs) return E_INVALIDARG;
  return com::Guarded([&] { *rs = GetRecordset(part); });
}

HRESULT CFlgDataSets::GetDataRaw(LONG part, _RecordsetPtr* rs) {
  if (!rs) return E_INVALIDARG;
  return com::Guarded([&] { *rs = GetDataRaw(part); });
}

HRESULT CFlgDataSets::GetDataInfoSize(LONG* count) {
  return com::Store(count, static_cast<LONG>(table_.size()), E_INVALIDARG);
}

HRESULT CFlgDataSets::GetDataInfo(LONG part, const tagDataInfo** info) {
  if (!info) return E_INVALIDARG;
  return HasPart(part) ? com::Store(info, &table_[part]) : E_FAIL;
}

HRESULT CFlgDataSets::SetDataInfo(std::span<const tagDataInfo> table) {
  return com::Guarded([&] {
    parts_.resize(table.size());
    table_ = table;
  });
}

HRESULT CFlgDataSets::SetData(LONG part, _Recordset* rs) {
  return com::Guarded([&] {
    RequirePart(part);
    parts_[part].loaded = rs;
  });
}

HRESULT CFlgDataSets::SetDataRaw(LONG part, _Recordset* rs) {
  if (!rs) return E_INVALIDARG;
  return com::Guarded([&] {
    RequirePart(part);
    parts_[part].raw = rs;
  });
}

HRESULT CFlgDataSets::IsDataRead(LONG part, bool* read) {
  return com::Guarded([&] {
    RequirePart(part);
    return com::Store(read, IsPartLoaded(part), E_INVALIDARG);
  });
}

HRESULT CFlgDataSets::GetNewID(LONG* id) { return com::Store(id, next_temporary_id_, E_INVALIDARG); }

HRESULT CFlgDataSets::SetNewID(LONG id) {
  next_temporary_id_ = id;
  return S_OK;
}

HRESULT CFlgDataSets::SetCtx(const Variant& id) {
  return com::Guarded([&] { set_id(id); });
}

HRESULT CFlgDataSets::SetRequeryOnRollback(bool requery) {
  requery_on_rollback_ = requery;
  return S_OK;
}

HRESULT CFlgDataSets::GetRequeryOnRollback(bool* requery) {
  return com::Store(requery, requery_on_rollback_, E_INVALIDARG);
}

_RecordsetPtr Obiekt_PodajRecordset(IUnknown* object, LONG part) {
  com::Require(object, E_POINTER);
  _RecordsetPtr rs;
  if (const auto data = com::Query<IFlgDataSet>(object)) com::Check(data->GetRecordset(part, &rs));
  return rs;
}
