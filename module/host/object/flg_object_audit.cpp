// A data object as the audit log and the change trace see it.

#include "module/host/audit/spy_log_writer.h"
#include "module/host/object/flg_object.h"

bool CComFlgObject::IsSpied() { return GetObjectType() != 0 && id().IsInteger() && id().ToLong() >= 1; }

CString CComFlgObject::GetSpyDescription(LONG operation) {
  return DescribeForSpy(*this, GetSpyText(), operation);
}

CString CComFlgObject::GetSpyDetails(LONG state, LONG operation) {
  return TablesToSpyXml(*this, state, operation);
}

CString CComFlgObject::GetTableName(LONG index) {
  return HasPart(index) ? CString(PartInfo(index).bstrTable) : CString();
}

_RecordsetPtr CComFlgObject::GetTableRecordset(LONG index, LONG operation) {
  if (!HasPart(index)) return nullptr;
  return operation == kSpyInserted || operation == kSpyUpdated ? GetDataRaw(index) : GetRecordset(index);
}

HRESULT CComFlgObject::TakeTraceSnapshot() {
  return com::Guarded(
      [this] { audit_snapshot_ = CSpyLogWriter(*this, GetInstance()).GetObjectXml(kSpyRead); });
}

HRESULT CComFlgObject::LogOperation(LONG operation) {
  return com::Guarded([&] {
    if (operation >= kSpyRead && operation <= kSpyUpdated)
      AddTrace(static_cast<tagFlgObjectEvent>(operation));
    CSpyLogWriter(*this, GetInstance()).Log(operation, audit_snapshot_);
  });
}

// The trace is a courtesy: an operation goes on without it.
void CComFlgObject::AddTrace(tagFlgObjectEvent event) {
  if (class_.qx_type) com::Ignore(CDrvTrace::AddTrace(*class_.qx_type, id(), event));
}
