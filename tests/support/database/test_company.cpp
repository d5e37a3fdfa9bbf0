#include "tests/support/database/test_company.h"

#include "database/company.h"
#include "platform/ado/value_text.h"
#include "platform/base/encoding.h"

namespace test {

TestCompany::TestCompany() : server_(database::OpenCompany(where_.location(), kName)) {}

_ConnectionPtr TestCompany::Connect() const { return ado::Connect(server_->Connect(kName)); }

std::string RowsText(_Recordset* recordset) {
  CString text;
  TextView separator;
  for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext()) {
    for (LONG column = 0; column < recordset->GetFieldCount(); ++column) {
      text.append(column == 0 ? separator : L"|").append(ado::ValueText(recordset->GetValue(column)));
    }
    separator = L"; ";
  }
  return base::ToUtf8(text);
}

std::string RowsText(_Connection* connection, TextView sql) { return RowsText(connection->Execute(sql)); }

}  // namespace test
