#include "module/host/audit/spy_object.h"

#include "module/host/audit/xml_text_writer.h"
#include "platform/ado/row_store.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"

IFlgDataFactoryPtr IDrvSpyObjTables::GetDataFactory() { return CRtInstance::GetDataFactory(); }

CString DescribeForSpy(IDrvSpyObjTables& tables, TextView column, LONG operation) {
  if (column.empty() || tables.GetTableCount() == 0) return {};
  const _RecordsetPtr main = tables.GetTableRecordset(0, operation);
  if (!main || main->GetRecordCount() == 0) return {};

  Variant description = main->GetRows().Value(main->RowAt(1), 0);
  if (description.vt() == VT_I4) {
    description =
        SelectValue(ActiveConnection(tables.GetDataFactory()), L"SELECT %s FROM %s WHERE %s = %ld", column,
                    tables.GetTableName(0), main->GetField(0)->GetName(), description.ToLong());
  }
  return description.vt() == VT_BSTR ? description.text() : CString();
}

CString TablesToSpyXml(IDrvSpyObjTables& tables, LONG state, LONG operation) {
  CXmlTextWriter writer;
  writer.OpenElement(L"tabele");
  writer.WriteElement(L"wersja", GetModuleVersionText());
  const LONG count = state == kSpyStateMainTable ? 1 : tables.GetTableCount();
  for (LONG index = 0; index < count; ++index) {
    const _RecordsetPtr rs = tables.GetTableRecordset(index, operation);
    const CString name = tables.GetTableName(index);
    if (rs && rs->GetRecordCount() > 0 && !name.empty()) WriteRecordset(writer, rs, name, L"wiersz");
  }
  writer.CloseElement();
  return writer.Text();
}
