#include "module/chartui/fiscal_year.h"

#include "module/host/helpers/rs_fields.h"
#include "platform/tessaran/sql.h"

std::optional<FiscalYearInfo> ReadFiscalYearInfo(_Connection* connection, LONG year_id) {
  const _RecordsetPtr row = Select(connection, L"SELECT * FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id);
  if (row->IsEOF()) return std::nullopt;
  return FiscalYearInfo{.id = year_id,
                        .symbol = GetRsFieldString(row, L"robr_Symbol"),
                        .first_day = row->GetValue(L"robr_DataOd").ToDate().Date(),
                        .last_day = row->GetValue(L"robr_DataDo").ToDate().Date(),
                        .closed = GetRsFieldBool(row, L"robr_Zamkniety")};
}

CString WhyChartIsReadOnly(const std::optional<FiscalYearInfo>& year) {
  if (!year) return L"Firma nie ma jeszcze roku obrotowego. Utwórz go, aby założyć plan kont.";
  if (!year->closed) return {};
  return base::Format(L"Rok obrotowy %ls jest zamknięty. Jego plan kont można tylko przeglądać.",
                      year->symbol);
}
