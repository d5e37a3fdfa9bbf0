#include "app/window/fiscal_years.h"

#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/formats.h"

namespace app {

CString YearEntry::Name() const { return closed ? symbol + L" (zamknięty)" : symbol; }

CString YearEntry::PeriodText() const { return ui::DateText(first_day) + L" – " + ui::DateText(last_day); }

std::vector<YearEntry> ReadFiscalYears(_Connection* connection) {
  std::vector<YearEntry> years;
  for (_Recordset& row :
       CRsRange(Select(connection, L"SELECT * FROM pd_RokObrotowy ORDER BY robr_DataOd DESC"))) {
    years.push_back({.id = row.GetValue(L"robr_Id").ToLong(),
                     .symbol = row.GetValue(L"robr_Symbol").ToText(),
                     .first_day = row.GetValue(L"robr_DataOd").ToDate(),
                     .last_day = row.GetValue(L"robr_DataDo").ToDate(),
                     .closed = row.GetValue(L"robr_Zamkniety").ToBool()});
  }
  return years;
}

}  // namespace app
