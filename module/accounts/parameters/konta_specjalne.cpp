#include "module/accounts/parameters/konta_specjalne.h"

#include "module/accounts/linking/chart_update.h"
#include "module/accounts/parameters/naming_methods.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/api/source_kinds.h"
#include "module/chartdata/accounts/account_changes.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/chartdata/numbers/allocation.h"
#include "module/chartdata/numbers/analytic_number.h"
#include "module/chartui/dialogs.h"
#include "module/host/helpers/rs_fields.h"
#include "module/host/reporting/report_error.h"
#include "module/resources/parameter_dialogs.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr tagDataInfo kDataSets[] = {{CComFlgObject::kMainPart, 0, 0, L"KS", L"pk_Parametry", L"ksp_IdRoku"}};

constexpr FlgObjectClass kClass{
    .clsid = CLSID_CoKontaSpecjalne, .data_sets = kDataSets, .lock_type = kObjectKontaSpecjalne};

constexpr TextView kSuppliersNumber = L"ksp_RozrachDostDet";
constexpr TextView kCustomersNumber = L"ksp_RozrachOdbDet";

// The columns and controls of the special accounts. On their page the collective numbers follow the first
// two.
constexpr std::size_t kLeadingAccounts = 2;
constexpr std::pair<TextView, LONG> kSpecialAccounts[] = {
    {L"ksp_RozliczanieKosztow", kControlRozliczanieKosztow},
    {L"ksp_RozliczeniaMOkrKosztow", kControlRozliczeniaMOkrKosztow},
    {L"ksp_DodatnichRoznicKurs", kControlDodatnichRoznicKurs},
    {L"ksp_UjemnychRoznicKurs", kControlUjemnychRoznicKurs},
    {L"ksp_PrzychPrzyszlychOkr", kControlPrzychPrzyszlychOkr},
    {L"ksp_KorektaZaokraglen", kControlKorektaZaokraglen},
    {L"ksp_NiezrealizowanychDRoznicKurs", kControlNiezrealizowanychDRoznicKurs},
    {L"ksp_NiezrealizowanychURoznicKurs", kControlNiezrealizowanychURoznicKurs},
    {L"ksp_KosztyDRoznicKurs", kControlKosztyDRoznicKurs},
    {L"ksp_KosztyURoznicKurs", kControlKosztyURoznicKurs},
    {L"ksp_ZrealDodatnichRoznicKursFin", kControlZrealDodatnichRoznicKursFin},
    {L"ksp_ZrealUjemnychRoznicKursFin", kControlZrealUjemnychRoznicKursFin},
    {L"ksp_NiezrDodatnichRoznicKursFin", kControlNiezrDodatnichRoznicKursFin},
    {L"ksp_NiezrUjemnychRoznicKursFin", kControlNiezrUjemnychRoznicKursFin},
};

// The accounts of vehicles and of prepaid costs keep their names when their method changes.
constexpr LONG kRenamedKinds[] = {
    kSourceSuppliers,        kSourceCustomers,    kSourceEmployees,   kSourcePartners,    kSourceTaxOffices,
    kSourceInsuranceOffices, kSourceInstitutions, kSourceFixedAssets, kSourceIntangibles, kSourceOrders,
    kSourceBankAccounts,     kSourceCashDesks,    kSourceWarehouses,  kSourceCostCentres, kSourceGoodsGroups};

// The one row of the object through which a year is chosen.
constexpr LONG kYearChoiceId = 1;

bool UsesSymbol(LONG method) { return method == kByNameAndSymbol || method == kBySymbolAndName; }

}  // namespace

CCoKontaSpecjalne::CCoKontaSpecjalne() : Extends(kClass) {}

HRESULT CCoKontaSpecjalne::get_IdRokuObrotowego(LONG* year_id) {
  return com::Store(year_id, year_id_, E_INVALIDARG);
}

HRESULT CCoKontaSpecjalne::put_IdRokuObrotowego(LONG year_id) {
  year_id_ = year_id;
  return S_OK;
}

LONG CCoKontaSpecjalne::Method(LONG source_kind) { return GetFieldLong(SpecialAccountColumn(source_kind)); }

HRESULT CCoKontaSpecjalne::get_Sposob(LONG source_kind, LONG* method) {
  return com::Guarded([&] { return com::Store(method, Method(source_kind), E_INVALIDARG); });
}

HRESULT CCoKontaSpecjalne::put_Sposob(LONG source_kind, LONG method) {
  return com::Guarded([&] { SetField(SpecialAccountColumn(source_kind), method); });
}

HRESULT CCoKontaSpecjalne::get_SposobPole(LONG source_kind, CString* expression) {
  return com::Guarded([&] {
    return com::Store(expression, NamingExpression(source_kind, Method(source_kind)), E_INVALIDARG);
  });
}

HRESULT CCoKontaSpecjalne::InitNew(const Variant& /*parameter*/) {
  com::Require(com::Query<IKalvero>(factory()), kErrPermissionDenied);
  if (year_id_ == 0) year_id_ = CurrentFiscalYear(factory());
  SetField(L"ksp_IdRoku", year_id_);
  suppliers_have_postings_ = customers_have_postings_ = false;
  return S_OK;
}

HRESULT CCoKontaSpecjalne::Fetch(IFlgDataFactory* factory, const Variant& id) {
  if (!factory) return E_INVALIDARG;
  return com::Guarded([&] {
    if (!com::Query<IKalvero>(factory)) {
      year_id_ = is_silent() ? id.ToLong() : AskForYear(factory);
    } else if (year_id_ == 0) {
      year_id_ = CurrentFiscalYear(factory);
    }
    return Extends::Fetch(factory, year_id_);
  });
}

LONG CCoKontaSpecjalne::AskForYear(IFlgDataFactory* factory) {
  const auto choice = com::Create<IParametryRokuObrotowego>(CLSID_ParametryRokuObrotowego);
  com::Check(choice->put_ChoosingYear(true));
  com::Check(com::Demand<IFlgItem>(choice)->Fetch(factory, kYearChoiceId));
  const bool chosen = com::Check(com::Demand<IFlgItemView>(choice)->Edit(this, InstanceOf(factory)));
  com::Require(chosen, kErrYearChoiceCancelled);
  LONG year_id = 0;
  com::Check(choice->get_IdRokuObrotowego(&year_id));
  return year_id;
}

HRESULT CCoKontaSpecjalne::PostFetch(const Variant& /*id*/) {
  const auto have_postings = [this](LONG source_kind) {
    return !is_silent() && CollectiveAccountsHaveEntries(GetConnection(), source_kind, year_id_);
  };
  customers_have_postings_ = have_postings(kSourceCustomers);
  suppliers_have_postings_ = have_postings(kSourceSuppliers);
  return S_OK;
}

HRESULT CCoKontaSpecjalne::CanEdit() {
  return com::Guarded([this] { return RokZamkniety(GetConnection(), year_id_); });
}

int CCoKontaSpecjalne::Edit(CWnd* parent) { return RunBorvalinParamDlg(*this, parent); }

CString CCoKontaSpecjalne::GetLockName() {
  return L"Parametry roku " +
         SelectValue(GetConnection(), L"SELECT robr_Symbol FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id_)
             .TextOr(L"");
}

HRESULT CCoKontaSpecjalne::OnValidate() {
  const std::span accounts(kSpecialAccounts);
  for (const auto& [column, control] : accounts.first(kLeadingAccounts)) ValidateAccount(column, control);
  ValidateCollectiveNumber(kSourceSuppliers, kSuppliersNumber, kControlRozrachDostDet,
                           L"Analityka dostawcy jest już używana przez kontrahenta.");
  ValidateCollectiveNumber(kSourceCustomers, kCustomersNumber, kControlRozrachOdbDet,
                           L"Analityka odbiorcy jest już używana przez kontrahenta.");
  for (const auto& [column, control] : accounts.subspan(kLeadingAccounts)) ValidateAccount(column, control);
  ValidateContractorNaming();
  return FAILED(first_error()) ? kErrAccountNotFound : S_OK;
}

void CCoKontaSpecjalne::ValidateAccount(TextView column, LONG control) {
  const CString number = GetFieldString(column);
  if (number.empty()) return;
  const _RecordsetPtr found =
      Select(GetConnection(),
             L"SELECT CASE WHEN EXISTS  (SELECT ko_Id FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND "
             L"ko_Nr='%ls') THEN 1 ELSE 0 END, CASE WHEN EXISTS  (SELECT ko_Id FROM pk_Borvalin WHERE "
             L"ko_IdRokuObrotowego=%ld AND ko_Nr LIKE '%ls-%%') THEN 1 ELSE 0 END",
             year_id_, SqlOkStringW(number), year_id_, SqlLikeString(number));
  const bool exists = found->GetValue(0).ToBool();
  if (exists && !found->GetValue(1).ToBool()) return;
  const HRESULT fault = exists ? kErrNotLeafAccount : kErrAccountNotFound;
  AddError(kPageKontaSpecjalne, control, CDrvSmartMessage(fault).Format(), fault);
}

void CCoKontaSpecjalne::ValidateCollectiveNumber(LONG source_kind, TextView column, LONG control,
                                                 TextView message) {
  const CString number = KP_NormalizujNumerAnalitykiRodzaju(source_kind, GetFieldString(column));
  if (!number.empty() && FAILED(Konto_SprawdzSegment(number))) {
    AddError(kPageKontaSpecjalne, control, L"Niepoprawny numer analityki.", kErrInvalidAccountNumber);
  } else if (KP_NumerAnalitykiIstnieje(GetConnection(), source_kind, number)) {
    AddError(kPageKontaSpecjalne, control, message, E_FAIL);
  } else {
    SetField(column, number);
  }
}

void CCoKontaSpecjalne::ValidateContractorNaming() {
  if (!UsesSymbol(Method(kSourceSuppliers)) && !UsesSymbol(Method(kSourceCustomers))) return;
  const HRESULT hr = GetInstance()->CheckAccess(kAccessContractorSymbol, nullptr);
  if (SUCCEEDED(hr)) return;
  const CString reason = com::ErrorText(hr);
  AddError(kPageParametryKartoteki, kControlSposobyNazywania,
           CDrvSmartMessage(kErrContractorSymbolUnavailable).Format() + L'\n' + reason,
           kErrContractorSymbolUnavailable);
}

HRESULT CCoKontaSpecjalne::BeforeUpdate() {
  return com::Guarded([this] {
    com::Check(RokZamkniety(GetConnection(), year_id_));
    return Extends::BeforeUpdate();
  });
}

// The rows as loaded follow every save and every rollback, so a second save starts from the first.
HRESULT CCoKontaSpecjalne::BeforeCommit() {
  return KeepDescription(com::Guarded([this] {
    RenameAccounts();
    UpdateCollectiveAccounts(kSourceCustomers, kCustomersNumber);
    UpdateCollectiveAccounts(kSourceSuppliers, kSuppliersNumber);
    // Only now, since the lower levels may hold the collective accounts of the other kind.
    CompleteCollectiveAccounts(kSourceCustomers, kCustomersNumber);
    CompleteCollectiveAccounts(kSourceSuppliers, kSuppliersNumber);
  }));
}

void CCoKontaSpecjalne::RenameAccounts() {
  for (const LONG kind : kRenamedKinds) {
    if (IsNew() || Method(kind) != GetRsFieldLong(GetDataRaw(), SpecialAccountColumn(kind)))
      KP_AktualizujNazwyKont(GetInstance(), kind, year_id_, true);
  }
}

void CCoKontaSpecjalne::UpdateCollectiveAccounts(LONG source_kind, TextView column) {
  const CString loaded = IsNew() ? CString() : GetRsFieldString(GetDataRaw(), column);
  const CString number = GetFieldString(column);
  if (number == loaded) return;
  if (number.empty()) {
    KP_UsunKontaZbiorczeZrodla(GetInstance(), source_kind, year_id_);
  } else if (loaded.empty()) {
    KP_RegenerujKontaSpecjalne(factory(), source_kind, year_id_, number);
  } else {
    KP_AktualizujNumeryAnalityk(GetInstance(), source_kind, year_id_, number, true);
  }
}

void CCoKontaSpecjalne::CompleteCollectiveAccounts(LONG source_kind, TextView column) {
  const CString number = GetFieldString(column);
  if (number.empty() || (!IsNew() && !GetRsFieldString(GetDataRaw(), column).empty())) return;
  com::Check(ChartUpdate(factory()).generator.CompleteCollectiveAccounts(year_id_, source_kind, number));
}

void RenumberSpecialAccounts(IFlgDataFactory* factory, LONG year_id, TextView old_number, TextView number) {
  const _ConnectionPtr connection = ActiveConnection(factory);
  const _RecordsetPtr row = Select(connection, L"SELECT * FROM pk_Parametry WHERE ksp_IdRoku=%ld", year_id);
  if (row->IsEOF()) return;

  const CString prefix = base::Upper(old_number) + L'-';
  std::vector<CString> changes;
  for (const auto& [column, control] : kSpecialAccounts) {
    const CString account = base::Upper(GetRsFieldString(row, column));
    if (!(account + L'-').starts_with(prefix)) continue;
    const CString moved = CString(number) + base::Mid(account, old_number.size());
    changes.push_back(SqlText(L"%ls='%ls'", column, SqlOkStringW(moved)));
  }
  if (changes.empty()) return;

  CFlgObjectLock lock;
  com::Check(LockObject(lock, factory, kObjectKontaSpecjalne, year_id));
  Execute(connection, L"UPDATE pk_Parametry SET %ls WHERE ksp_IdRoku=%ld", base::Join(changes, L", "),
          year_id);
}
