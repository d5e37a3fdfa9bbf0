#include "app/components/fiscal_year/fiscal_year.h"

#include "module/api/class_ids.h"
#include "module/api/fiscal_year_variants.h"
#include "platform/base/calendar.h"
#include "platform/base/text.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/formats.h"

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

FiscalYear::FiscalYear() : Extends(kClass) {}

void FiscalYear::SetPeriod(const YearPeriod& period) {
  SetField(L"robr_Symbol", period.symbol);
  SetField(L"robr_DataOd", period.first_day);
  SetField(L"robr_DataDo", period.last_day);
}

HRESULT FiscalYear::InitNew(const Variant& /*parameter*/) {
  SetPeriod(NextYearPeriod(GetConnection()));
  SetField(L"robr_Zamkniety", false);
  SetField(L"robr_WariantRZS", kWariantRzsPorownawczy);
  SetField(L"robr_WariantPP", kWariantPpPosredni);
  return S_OK;
}

HRESULT FiscalYear::UstawPierwszyRok(LONG first) {
  first_ = first != 0;
  return S_OK;
}

HRESULT FiscalYear::OnValidate() {
  ValidateFirst();
  ValidateSymbol();
  ValidateDays();
  return first_error();
}

// Two first starts of one company, one after the other's commit, would otherwise make two first years.
void FiscalYear::ValidateFirst() {
  if (first_ && Exists(GetConnection(), L"SELECT 1 FROM pd_RokObrotowy WHERE robr_Id <> %ld", GetObjectId()))
    AddError(kPageFiscalYear, kControlYearSymbol, L"Podmiot ma już rok obrotowy.", kErrInvalidData);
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
  if (!other.IsNull()) {
    return refuse(kControlYearFirstDay,
                  base::Format(L"Ten okres zachodzi na rok obrotowy %ls.", other.text()));
  }
  ValidateAdjoining(first_day.ToDate().Date(), last_day.ToDate().Date());
}

// Years follow each other without a gap: the one before ends the day before this one begins, and the one
// after begins the day after this one ends.
void FiscalYear::ValidateAdjoining(base::DateTime first_day, base::DateTime last_day) {
  const auto refuse = [this](LONG control, TextView rule, base::DateTime day, const _RecordsetPtr& year) {
    AddError(kPageFiscalYear, control,
             base::Format(rule, ui::DateText(day), year->GetValue(L"robr_Symbol").TextOr(L"")),
             kErrInvalidData);
  };
  const _RecordsetPtr before =
      Select(GetConnection(),
             L"SELECT TOP 1 robr_Symbol, robr_DataDo FROM pd_RokObrotowy WHERE robr_Id <> %ld AND "
             L"robr_DataDo < %ls ORDER BY robr_DataDo DESC",
             GetObjectId(), VariantToSql(first_day));
  if (!before->IsEOF()) {
    const base::DateTime day_after = before->GetValue(L"robr_DataDo").ToDate().Date().AddDays(1);
    if (day_after != first_day) {
      return refuse(kControlYearFirstDay, L"Rok obrotowy musi się zaczynać %ls, dzień po końcu roku %ls.",
                    day_after, before);
    }
  }
  const _RecordsetPtr after =
      Select(GetConnection(),
             L"SELECT TOP 1 robr_Symbol, robr_DataOd FROM pd_RokObrotowy WHERE robr_Id <> %ld AND "
             L"robr_DataOd > %ls ORDER BY robr_DataOd",
             GetObjectId(), VariantToSql(last_day));
  if (after->IsEOF()) return;
  const base::DateTime day_before = after->GetValue(L"robr_DataOd").ToDate().Date().AddDays(-1);
  if (day_before != last_day) {
    refuse(kControlYearLastDay, L"Rok obrotowy musi się kończyć %ls, dzień przed początkiem roku %ls.",
           day_before, after);
  }
}

HRESULT FiscalYear::AfterUpdate() {
  return com::Guarded([this] {
    if (IsNew())
      Execute(ActiveConnection(factory()), L"INSERT INTO pk_Parametry (ksp_IdRoku) VALUES (%ld)",
              GetObjectId());
    return CComFlgObject::AfterUpdate();
  });
}

Variant FiscalYear::Column(TextView name) {
  com::Require(state() != ObjectState::kNone, E_UNEXPECTED);
  return GetFieldValue(name);
}

HRESULT FiscalYear::get_Symbol(CString* symbol) {
  if (!symbol) return E_POINTER;
  return com::Guarded([&] { *symbol = Column(L"robr_Symbol").TextOr(L""); });
}

HRESULT FiscalYear::get_Zamkniety(bool* closed) {
  if (!closed) return E_POINTER;
  return com::Guarded([&] { *closed = Column(L"robr_Zamkniety").BoolOr(false); });
}

HRESULT FiscalYear::get_DataOd(base::DateTime* first_day) {
  if (!first_day) return E_POINTER;
  return com::Guarded([&] { *first_day = Column(L"robr_DataOd").ToDate(); });
}

HRESULT FiscalYear::get_DataDo(base::DateTime* last_day) {
  if (!last_day) return E_POINTER;
  return com::Guarded([&] { *last_day = Column(L"robr_DataDo").ToDate(); });
}

}  // namespace app
