#include "app/components/fiscal_year/fiscal_year.h"

#include "module/api/class_ids.h"
#include "platform/base/calendar.h"
#include "platform/base/text.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

constexpr tagDataInfo kDataSets[] = {{FiscalYear::kMainPart, 0, 0, L"RO", L"pd_RokObrotowy", L"robr_Id"}};

constexpr FlgObjectClass kClass{
    .clsid = CLSID_RokObrotowy, .data_sets = kDataSets, .lock_type = kObjectRokObrotowy};

base::DateTime NewYearsDay() {
  return *base::DateTime::FromParts({.year = base::DateTime::Now().Parts().year, .month = 1, .day = 1});
}

}  // namespace

YearPeriod NextYearPeriod(_Connection* connection) {
  const Variant latest = SelectValue(connection, L"SELECT MAX(robr_DataDo) FROM pd_RokObrotowy");
  const base::DateTime first_day = latest.IsNull() ? NewYearsDay() : latest.ToDate().Date().AddDays(1);
  const base::DateTime last_day = first_day.AddMonths(base::kMonthsInYear).AddDays(-1);
  CString symbol = std::to_wstring(first_day.Parts().year);
  if (last_day.Parts().year != first_day.Parts().year)
    symbol += L'/' + std::to_wstring(last_day.Parts().year);
  return {symbol, first_day, last_day};
}

FiscalYear::FiscalYear() : CComFlgObject(kClass) {}

void FiscalYear::SetPeriod(const YearPeriod& period) {
  SetField(L"robr_Symbol", period.symbol);
  SetField(L"robr_DataOd", period.first_day);
  SetField(L"robr_DataDo", period.last_day);
}

HRESULT FiscalYear::InitNew(const Variant& /*parameter*/) {
  SetPeriod(NextYearPeriod(GetConnection()));
  SetField(L"robr_Zamkniety", false);
  return S_OK;
}

HRESULT FiscalYear::OnValidate() {
  ValidateSymbol();
  ValidateDays();
  return first_error();
}

void FiscalYear::ValidateSymbol() {
  const auto refuse = [this](TextView message) {
    AddError(kPageFiscalYear, kControlYearSymbol, message, kErrInvalidData);
  };
  const CString symbol = base::Trim(GetFieldString(L"robr_Symbol"));
  if (symbol.empty()) return refuse(L"Proszę wpisać symbol roku obrotowego.");
  SetField(L"robr_Symbol", symbol);
  if (IsValueTaken({}, L"robr_Symbol", kMainPart, true)) refuse(L"Rok obrotowy o tym symbolu już istnieje.");
}

void FiscalYear::ValidateDays() {
  const auto refuse = [this](LONG control, TextView message) {
    AddError(kPageFiscalYear, control, message, kErrInvalidData);
  };
  const Variant first_day = GetFieldValue(L"robr_DataOd");
  const Variant last_day = GetFieldValue(L"robr_DataDo");
  if (first_day.IsNull())
    return refuse(kControlYearFirstDay, L"Proszę wpisać datę początku roku obrotowego.");
  if (last_day.IsNull()) return refuse(kControlYearLastDay, L"Proszę wpisać datę końca roku obrotowego.");
  if (last_day.ToDate() < first_day.ToDate())
    return refuse(kControlYearLastDay, L"Rok obrotowy nie może kończyć się przed swoim początkiem.");

  const Variant other = SelectValue(GetConnection(),
                                    L"SELECT TOP 1 robr_Symbol FROM pd_RokObrotowy WHERE robr_Id <> %ld AND "
                                    L"robr_DataOd <= %ls AND robr_DataDo >= %ls ORDER BY robr_DataOd",
                                    GetObjectId(), VariantToSql(last_day), VariantToSql(first_day));
  if (!other.IsNull())
    refuse(kControlYearFirstDay, base::Format(L"Ten okres zachodzi na rok obrotowy %ls.", other.text()));
}

HRESULT FiscalYear::AfterUpdate() {
  return com::Guarded([this] {
    if (IsNew())
      Execute(ActiveConnection(factory()), L"INSERT INTO pk_Parametry (ksp_IdRoku) VALUES (%ld)",
              GetObjectId());
    return CComFlgObject::AfterUpdate();
  });
}

}  // namespace app
