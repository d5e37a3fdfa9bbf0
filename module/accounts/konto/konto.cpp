// What an account is, how it is loaded, and what it says about itself.

#include "module/accounts/konto/konto.h"

#include "module/accounts/konto/chart_memo.h"
#include "module/accounts/queries/operation_answers.h"

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/chartui/dialogs.h"
#include "module/host/helpers/rs_fields.h"
#include "module/host/object/column_positions.h"
#include "module/resources/konto_dialog.h"
#include "platform/tessaran/sql.h"

namespace {

static_assert(kQxTypeKonto == -138, "The conditions of the parts spell the type out.");

constexpr tagDataInfo kDataSets[] = {
    {CCoKonto::kMainPart, 0, 0, L"PK", L"pk_Borvalin", L"ko_Id"},
    {CCoKonto::kAttributesPart, 1, 0, L"Attr", L"qx_Atrybut", L"qxa_Id", L"qxa_IdObiektu", L"*",
     L"qxa_idObiektuQx = -138", lmLate, jmRight},
    {CCoKonto::kOwnFieldsPart, 1, 0, L"PW", L"pw_Dane", L"pwd_Id", L"pwd_IdObiektu", L"*",
     L"pwd_TypObiektu = -138", lmLate, jmRight},
};

constexpr FlgObjectClass kClass{
    .clsid = CLSID_CoKonto,
    .data_sets = kDataSets,
    .lock_type = kObjectKonto,
    .qx_type = kQxTypeKonto,
    .rights = {kRightAddAccount, kRightEditAccount, kRightDeleteAccount, kRightShow, kRightNone},
    .flag_group = kFlagGroupKonta};

constexpr AccountUsage kUnused{false, false, false, false, false, false, false};

// In the order of CCoKonto::Column.
constexpr TextView kFieldColumns[] = {
    L"ko_Nr",        L"ko_Id",          L"ko_IdRokuObrotowego", L"ko_JestLisciem",
    L"ko_Wynikowe",  L"ko_Bilansowe",   L"ko_Pozabilansowe",    L"ko_Rozrachunkowe",
    L"ko_Powiazane", L"ko_Kartotekowe", L"ko_Walutowe",         L"ko_IdKartoteki"};

AccountKindFlags ReadKindFlags(_Recordset* row) {
  return {.wynikowe = GetRsFieldBool(row, L"ko_Wynikowe"),
          .bilansowe = GetRsFieldBool(row, L"ko_Bilansowe"),
          .pozabilansowe = GetRsFieldBool(row, L"ko_Pozabilansowe")};
}

std::optional<LONG> ReadId(_Recordset* row, TextView column) {
  const LONG id = GetRsFieldLong(row, column);
  return id >= 1 ? std::optional(id) : std::nullopt;
}

}  // namespace

CCoKonto::CCoKonto() : Extends(kClass) {
  SetStronaPolWlasnych(kOwnFieldsPart, kControlKontoPolaWlasne, kPageKontoWlasne);
}

void CCoKonto::InicjujDaneKonta() {
  if (IsNew()) {
    usage_ = kUnused;
    if (year_id_ == 0 && com::Query<IKalvero>(factory())) year_id_ = CurrentFiscalYear(factory());
    if (year_id_ == kNoId) year_id_ = 0;
    // A company made without a window has none until the window's first start has set it up.
    com::Require(year_id_ != 0, kErrNoFiscalYear);
  } else {
    // With any other year the object would take a stranger's parent and sub-accounts for its own.
    year_id_ = GetFieldLong(L"ko_IdRokuObrotowego");
    usage_.reset();
  }
}

void CCoKonto::GetParentInfo(std::optional<CString> number) {
  if (!number) return parent_.reset();
  ChartMemo& memo = ChartMemo::Instance();
  if ((parent_ = memo.FindParent(GetConnection(), year_id_, *number))) return;
  const _RecordsetPtr row =
      Select(GetConnection(), L"SELECT * FROM pk_Borvalin WHERE ko_Nr='%ls' AND ko_IdRokuObrotowego=%ld",
             SqlOkStringW(*number), year_id_);
  com::Require(!row->IsEOF(), kErrInvalidAccountNumber);
  parent_ = AsParent(row);
  memo.KeepParent(GetConnection(), year_id_, *parent_);
}

ParentAccount CCoKonto::AsParent(_Recordset* row) {
  const bool linked = GetRsFieldBool(row, L"ko_Powiazane");
  ParentAccount parent{.id = GetRsFieldLong(row, L"ko_Id"),
                       .number = GetRsFieldString(row, L"ko_Nr"),
                       .level = GetRsFieldLong(row, L"ko_Poziom"),
                       .leaf = GetRsFieldBool(row, L"ko_JestLisciem"),
                       .kind = ReadKindFlags(row),
                       .settlement = GetRsFieldBool(row, L"ko_Rozrachunkowe"),
                       .linked = linked,
                       .generated = GetRsFieldBool(row, L"ko_Kartotekowe"),
                       .registry_id = linked ? ReadId(row, L"ko_IdKartoteki") : std::nullopt,
                       .vat_rate_id = ReadId(row, L"ko_IdStawkiVAT")};
  if (GetRsFieldBool(row, L"ko_Walutowe")) {
    parent.currency = GetRsFieldString(row, L"ko_Waluta");
    parent.valued = GetRsFieldBool(row, L"ko_PodlegaWycenie");
  }
  return parent;
}

void CCoKonto::PlaceByNumber() {
  const CString number = GetFieldString(L"ko_Nr");
  GetParentInfo(GetFieldLong(L"ko_Poziom") > 0 ? Konto_PodajNumerRodzica(number) : std::nullopt);
  max_analytic_length_ = Konto_AnalitykaZNumeru(number).size();
  pads_analytic_ = true;
}

HRESULT CCoKonto::PostFetch(const Variant& id) {
  InicjujDaneKonta();
  PlaceByNumber();
  return Base::PostFetch(id);
}

HRESULT CCoKonto::PostDuplicate(const Variant& source_id) {
  year_id_ = GetFieldLong(L"ko_IdRokuObrotowego");
  InicjujDaneKonta();
  PlaceByNumber();
  return Base::PostDuplicate(source_id);
}

const AccountUsage& CCoKonto::usage() {
  if (!usage_) usage_ = Konto_Wykorzystanie(GetConnection(), StoredNumber(), year_id_);
  return *usage_;
}

CString CCoKonto::NumberPrefix() const { return parent_ ? parent_->number + L'-' : CString(); }

bool CCoKonto::StoredFlag(TextView column) { return !IsNew() && GetRsFieldBool(GetDataRaw(), column); }

CString CCoKonto::StoredNumber() { return GetRsFieldString(GetDataRaw(), L"ko_Nr"); }

Variant CCoKonto::Field(_Recordset* row, Column column) {
  static_assert(std::size(kFieldColumns) == static_cast<std::size_t>(Column::kIdKartoteki) + 1);
  // Every account of a link or a copy is validated and saved: its columns are found once for all.
  static ColumnPositions positions(kFieldColumns);
  return row->GetValue(positions.In(row)[static_cast<std::size_t>(column)]);
}

AccountKind CCoKonto::KindOf(_Recordset* row) {
  const auto set = [&](Column column) { return Field(row, column).BoolOr(false); };
  return Konto_TypZFlag({.wynikowe = set(Column::kWynikowe),
                         .bilansowe = set(Column::kBilansowe),
                         .pozabilansowe = set(Column::kPozabilansowe)});
}

AccountKind CCoKonto::GetTypKonta() { return KindOf(GetRecordset()); }

HRESULT CCoKonto::PutTypKonta(LONG kind) {
  if (parent_) return kErrTypeComesFromParent;
  const std::optional<AccountKindFlags> flags = Konto_FlagiZTypu(kind);
  if (!flags) return E_INVALIDARG;
  return com::Guarded([&] {
    SetKindFlags(*flags);
    if (!flags->bilansowe) SetField(L"ko_IdStawkiVAT", Variant::Null());
  });
}

void CCoKonto::SetKindFlags(const AccountKindFlags& flags) { SetKindFlags(flags, GetRecordset()); }

void CCoKonto::SetKindFlags(const AccountKindFlags& flags, _Recordset* row) {
  PutField(row, L"ko_Pozabilansowe", flags.pozabilansowe);
  PutField(row, L"ko_Wynikowe", flags.wynikowe);
  PutField(row, L"ko_Bilansowe", flags.bilansowe);
}

LONG CCoKonto::GetIdStawkiVAT() { return GetFieldLong(L"ko_IdStawkiVAT"); }

HRESULT CCoKonto::PutIdStawkiVAT(LONG vat_rate_id) {
  return com::Guarded([&] {
    com::Require(GetFieldBool(L"ko_Bilansowe"), kErrNotBalanceAccount);
    SetField(L"ko_IdStawkiVAT", vat_rate_id);
  });
}

void CCoKonto::ClearCurrency() {
  SetField(L"ko_Walutowe", false);
  SetField(L"ko_Waluta", Variant::Null());
  SetField(L"ko_PodlegaWycenie", false);
}

HRESULT CCoKonto::get_IdRokuObrotowego(LONG* year_id) { return com::Store(year_id, year_id_, E_INVALIDARG); }

HRESULT CCoKonto::put_IdRokuObrotowego(LONG year_id) { return com::Store(&year_id_, year_id); }

HRESULT CCoKonto::UsuwanieAnalityk() { return com::Store(&deletes_registry_accounts_, true); }

HRESULT CCoKonto::CanEdit() {
  return com::Guarded([this] {
    const HRESULT hr = RokZamknietyWTransakcji(GetConnection(), year_id_);
    if (hr != kErrYearClosed) return hr;
    notice() = {L"Rok jest zamknięty", L"Ostrzeżenie", MB_ICONWARNING};
    return S_FALSE;
  });
}

HRESULT CCoKonto::DeleteRefusal(const AccountUsage& usage) {
  if (usage.postings || usage.opening_balance) return kErrDeleteHasEntries;
  if (usage.parameters) return kErrUsedInParameters;
  if (usage.statements) return kErrUsedInStatements;
  if (usage.automats) return kErrUsedInAutomats;
  if (usage.schemes) return kErrUsedInSchemes;
  return usage.stamps ? kErrUsedInStamps : S_OK;
}

HRESULT CCoKonto::CanDelete() {
  return com::Guarded([this] {
    com::Check(DeleteRefusal(usage()));
    if (!deletes_registry_accounts_) {
      com::Require(!StoredFlag(L"ko_Powiazane"), kErrDeleteLinkedAccount);
      com::Require(!StoredFlag(L"ko_Kartotekowe"), kErrDeleteRegistryAccount);
    }
    return RokZamknietyWTransakcji(GetConnection(), year_id_);
  });
}

HRESULT CCoKonto::GetText(LONG /*kind*/, CString* text) {
  if (!text) return E_INVALIDARG;
  return com::Guarded([&] { *text = GetFieldString(L"ko_Nr"); });
}

HRESULT CCoKonto::GetTextDirectSql(const Variant& id, CString* sql) {
  if (!sql) return E_INVALIDARG;
  return com::Guarded(
      [&] { *sql = SqlText(L"select ko_Nr from pk_Borvalin where ko_Id = %ld", id.ToLong()); });
}

int CCoKonto::Edit(CWnd* parent) { return RunKontoDlg(*this, parent); }

// The user is not asked about what would be refused anyway.
int CCoKonto::ConfirmDelete(CWnd* parent) {
  com::Check(CanDelete());
  return Base::ConfirmDelete(parent);
}

CString CCoKonto::GetLockName() { return L"Konto " + GetFieldString(L"ko_Nr"); }

CString CCoKonto::GetDeleteQuestion() {
  const bool has_sub_accounts = !StoredFlag(L"ko_JestLisciem");
  const CString name = GetFieldString(L"ko_Nazwa");
  return base::Format(L"Czy na pewno usunąć konto %ls%ls%ls?", StoredNumber(),
                      name.empty() ? name : L" (" + name + L')',
                      has_sub_accounts ? L" wraz ze wszystkimi jego kontami analitycznymi" : L"");
}
