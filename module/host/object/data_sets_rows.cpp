// Adding, deleting and copying the rows of a data object's parts.

#include <map>

#include "module/host/helpers/rs_fields.h"
#include "module/host/object/data_sets.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/recordsets.h"

namespace {

// From the id of a source row to the id of its copy, for one part.
using CopiedIds = std::map<LONG, LONG>;

CString Equals(TextView column, LONG value) { return base::Format(L"%ls=%d", column, value); }

// Leaves out the key and the link, which tie a row to its own object.
void CopyRowFields(_Recordset* from, _Recordset* to, const tagDataInfo& info) {
  for (LONG column = 0, count = from->GetFieldCount(); column < count; ++column) {
    const CString name = to->GetField(column)->GetName();
    if (base::EqualsNoCase(name, info.bstrKey)) continue;
    if (info.eJoinMode == jmRight && base::EqualsNoCase(name, info.bstrForeignKey)) continue;
    to->PutValue(column, from->GetValue(column));
  }
}

// 0 when the parent of the source row was not copied.
LONG CopiedParentId(_Recordset* source_row, const tagDataInfo& info, const CopiedIds& parents) {
  const auto found = parents.find(GetRsFieldLong(source_row, info.bstrForeignKey));
  return found == parents.end() ? 0 : found->second;
}

}  // namespace

HRESULT CFlgDataSets::AddLinkedRow(LONG part) {
  Variant new_id;
  return AddLinkedRowEx(part, &new_id);
}

// A row of the first level is linked to the main row, whose key InitNewRow reads itself.
HRESULT CFlgDataSets::AddLinkedRowEx(LONG part, Variant* new_id) {
  return com::Guarded([&] { return PartInfo(part).lLevel == 1 ? AddRow(part, Variant(), new_id) : E_FAIL; });
}

HRESULT CFlgDataSets::AddRowEx(LONG part, const Variant& parent_key) {
  Variant new_id;
  return AddRow(part, parent_key, &new_id);
}

HRESULT CFlgDataSets::AddRow(LONG part, const Variant& parent_key, Variant* new_id) {
  return com::Guarded([&] {
    const _RecordsetPtr rs = GetRecordset(part);
    com::Require(new_id, E_INVALIDARG);
    rs->AddNew();
    *new_id = InitRow(part, rs, parent_key);
  });
}

HRESULT CFlgDataSets::InitNewRow(LONG part, const Variant& parent_key, Variant* new_id) {
  return com::Guarded([&] {
    RequirePart(part);
    com::Require(new_id, E_INVALIDARG);
    *new_id = InitRow(part, GetRecordset(part), parent_key);
  });
}

LONG CFlgDataSets::InitRow(LONG part, _Recordset* rs, const Variant& parent_key) {
  const tagDataInfo& info = table_[part];
  const Variant link = info.lLevel == 1 ? GetPartKeyValue(kMainPart) : parent_key;
  const LONG row_id = next_temporary_id_--;

  rs->PutValue(info.bstrKey, row_id);
  if (info.eJoinMode == jmRight) {
    rs->PutValue(info.bstrForeignKey, link);
  } else {
    SetField(info.bstrForeignKey, row_id, info.lParentID);
  }
  return row_id;
}

HRESULT CFlgDataSets::DeleteRow(LONG part, const Variant& id) {
  return com::Guarded([&] {
    const _RecordsetPtr rs = GetRecordset(part);
    if (!MoveToFirstRow(rs)) return E_FAIL;
    // The search starts at the current row, which is mostly the one asked for: a part of one row.
    const Variant first = rs->GetValue(table_[part].bstrKey);
    if (first.IsNull() || first.LongOr(0) != id.LongOr(0))
      rs->Find(Equals(table_[part].bstrKey, id.LongOr(0)));
    if (rs->IsEOF()) return S_OK;
    DeleteCurrentRow(part, rs);
    return S_OK;
  });
}

void CFlgDataSets::DeleteCurrentRow(LONG part, _Recordset* rs) {
  if (part != kMainPart) DeleteDependentRows(part, rs);
  rs->Delete();
  rs->MoveNext();
  if (rs->IsEOF()) rs->MoveLast();
}

void CFlgDataSets::DeleteDependentRows(LONG part, _Recordset* row) {
  for (const tagDataInfo& child : table_.subspan(1)) {
    if (child.lParentID != part) continue;
    const bool parent_holds_link = child.eJoinMode == jmLeft;
    const Variant link = row->GetValue(parent_holds_link ? child.bstrForeignKey : table_[part].bstrKey);
    if (link.IsNull()) continue;

    // A clone also reaches the rows that a window's filter hides, which would be left without a parent.
    const _RecordsetPtr children = GetRecordset(child.lID);
    const _RecordsetPtr linked = children->Clone();
    linked->PutFilter(Equals(parent_holds_link ? child.bstrKey : child.bstrForeignKey, link.ToLong()));
    for (_Recordset& dependent : CRsRange(linked)) {
      DeleteDependentRows(child.lID, &dependent);
      dependent.Delete();
    }
    children->MoveFirst();
  }
}

void CFlgDataSets::CopyDataFrom(IFlgDataSet* source) {
  std::vector<CopiedIds> copied(table_.size());
  for (const tagDataInfo& info : table_) {
    const _RecordsetPtr from = Obiekt_PodajRecordset(source, info.lID);
    const _RecordsetPtr to = GetRecordset(info.lID);
    for (_Recordset& row : CRsRange(from)) {
      if (info.lID != kMainPart) {
        com::Require(info.eJoinMode != jmLeft, E_FAIL);
        Variant new_id;
        com::Check(AddRow(info.lID, CopiedParentId(&row, info, copied[info.lParentID]), &new_id));
        copied[info.lID][GetRsFieldLong(&row, info.bstrKey)] = new_id.ToLong();
      }
      CopyRowFields(&row, to, info);
    }
  }
}
